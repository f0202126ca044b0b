/*
 * Turns the base generator's 64-bit number into text and puts the prefix in front. The ready-made
 * converters keep no state, and a caller may pass its own instead. GenerateId draws one number per
 * call before converting it, so a converter that throws uses that number up.
 */
#include "kits/common/IdStringGeneratorWrapper.h"

#include <charconv>

#include "kits/common/Encoder.h"
#include "platform/core/Errors.h"

namespace Velmo::Common {
namespace {
// Takes four bits at a time from the low end and puts each digit in front: 26 gives A, then 1A.
// The loop body runs at least once, so 0 yields one digit, not empty text.
std::string Hex(std::int64_t id, const char* digits) {
    auto u = static_cast<std::uint64_t>(id);
    std::string out;
    do {
        out.insert(out.begin(), digits[u & 0xF]);
        u >>= 4;
    } while (u != 0);
    return out;
}
}  // namespace

const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::Default = [](std::int64_t id) {
    // The longest value, the minimum with its sign, takes 20 characters, so the conversion fits.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, id);
    return std::string(buf, r.ptr);
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::UpperHex = [](std::int64_t id) {
    return Hex(id, "0123456789ABCDEF");
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::LowerHex = [](std::int64_t id) {
    return Hex(id, "0123456789abcdef");
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::Base32 = [](std::int64_t id) {
    return Encoder::Encode32(id, false);
};
const IdStringGeneratorWrapper::Converter IdStringGeneratorWrapper::Base32LeadingZero = [](std::int64_t id) {
    return Encoder::Encode32(id, true);
};

IdStringGeneratorWrapper::IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator,
                                                   std::optional<std::string> prefix)
    : IdStringGeneratorWrapper(std::move(baseGenerator), Default, std::move(prefix)) {}

IdStringGeneratorWrapper::IdStringGeneratorWrapper(std::shared_ptr<IIdGenerator<std::int64_t>> baseGenerator,
                                                   Converter converter, std::optional<std::string> prefix)
    : _baseGenerator(std::move(baseGenerator)), _converter(std::move(converter)), _prefix(prefix.value_or("")) {
    // Tests the members, because the parameters have been moved from by now.
    if (!_baseGenerator) throw Platform::ArgumentError("base generator must be provided");
    if (!_converter) throw Platform::ArgumentError("converter must be provided");
}

std::string IdStringGeneratorWrapper::GenerateId() { return _prefix + _converter(_baseGenerator->GenerateId()); }

}  // namespace Velmo::Common
