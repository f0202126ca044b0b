#include "kits/common/ObjectUtils.h"

std::int32_t ObjectUtils::Repeat(std::int32_t value, std::int32_t count) {
    if (count < 1) return 0;
    // The remainder's sign follows `value`; one step of `count` makes it non-negative
    // without looping for very negative inputs.
    if (value < 0) {
        std::int32_t r = value % count;
        return r < 0 ? r + count : r;
    }
    return value < count ? value : value % count;
}

Platform::Vector3 ObjectUtils::AverageVectors(const std::vector<Platform::Vector3>* vs) {
    if (vs == nullptr || vs->empty()) return Platform::Vector3{};
    const float count = static_cast<float>(vs->size());
    Platform::Vector3 sum{};
    for (const auto& v : *vs) sum += v;
    return sum / count;
}
