#pragma once
// A keyframed curve: keys of (time, value, in tangent, out tangent), evaluated between two
// keys as a cubic Hermite segment whose slopes are the left key's out tangent and the right
// key's in tangent (value per unit of time). Before the first key and after the last the
// curve holds that key's value. An infinite tangent on either side makes the segment a step
// that keeps the left key's value. No keys: 0 everywhere.
//
// Authored as an array of keys (or {"keys": [...]}):
//   [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, {"time": 1, "value": 1}]
// A key's missing fields are 0. Keys are kept in time order; keys given out of order are
// sorted (keys of equal time keep their given order).
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace Platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static void Describe(TypeBuilder<Keyframe>& t);
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1); a single key when the times are equal.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    // Inserts in time order (after keys of the same time); returns its index.
    size_t AddKey(Keyframe key);
    // Raises ArgumentOutOfRangeError for a bad index.
    void RemoveKey(size_t index);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldTraits<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& v, ReadContext& ctx);
    static void Copy(AnimationCurve& d, const AnimationCurve& s, CloneContext&) { d = s; }
    static nlohmann::json Write(const AnimationCurve& c);
};

}  // namespace Platform
