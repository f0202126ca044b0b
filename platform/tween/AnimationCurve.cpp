/*
 * Builds, edits, evaluates and serializes keyframed curves. Evaluate finds its segment by binary
 * search, so the code depends on keys_ being in time order: the constructor sorts, AddKey inserts
 * in place, and Read goes through the constructor.
 */
#include "platform/tween/AnimationCurve.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    // For (0, 0) to (2, 4) the slope is 2. Giving it to both tangents that face the segment makes
    // the cubic a straight line.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with everything, so without this the search would return end() and hi
    // would be dereferenced there.
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment starts at the key before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The two range checks above guarantee a key on both sides, and a.time <= time < b.time keeps
    // dt above zero.
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    // Tangents are per unit of time, while the Hermite weights work on s from 0 to 1, hence the
    // scaling by dt. In the line from (0, 0) to (2, 4) at time 1, both are 4 and s is 0.5, giving
    // 0.5 + 2 - 0.5 = 2.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

size_t AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<size_t>(index);
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index >= keys_.size()) throw ArgumentOutOfRangeError("index");
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void FieldTraits<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& v, ReadContext& ctx) {
    const nlohmann::json* keys = &v;
    if (v.is_object()) {
        // Indexing a const json object with a missing key is undefined, so presence is tested
        // first.
        if (!v.contains("keys")) ctx.Fail("an array of keys or {\"keys\": [...]}");
        keys = &v["keys"];
    }
    if (!keys->is_array()) ctx.Fail("an array of keys or {\"keys\": [...]}");
    std::vector<Keyframe> list;
    FieldTraits<std::vector<Keyframe>>::Read(list, *keys, ctx);
    out = AnimationCurve(std::move(list));
}

nlohmann::json FieldTraits<AnimationCurve>::Write(const AnimationCurve& c) {
    // Writes the bare array, one of the two forms Read accepts.
    return FieldTraits<std::vector<Keyframe>>::Write(c.Keys());
}

void Keyframe::Describe(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

}  // namespace Platform
