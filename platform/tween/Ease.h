#pragma once
// Easing functions: how a tween's progress (0 at its start, 1 at its end) maps to the share of
// the way its value has gone. Every ease is computed in single precision and returns exactly
// 0 at 0 and 1 at 1 for the tween's own purposes (the tween writes its exact start and end
// values there). Back and Elastic leave 0..1 inside the move; the others stay within it.
//
// The default of every tween is OutQuad (DefaultEase).
#include <optional>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace Platform {

enum class Ease : int {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

namespace Easing {
// The eased share at progress p. p is not clamped: callers pass 0..1.
float Evaluate(Ease ease, float p);
// "OutQuad" and so on; nullopt for an unknown name.
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace Easing

// Authored as the ease's name ("OutQuad") or its number in the list above.
template <>
struct FieldTraits<Ease> {
    static void Read(Ease& out, const nlohmann::json& v, ReadContext& ctx);
    static void Copy(Ease& d, const Ease& s, CloneContext&) { d = s; }
    static nlohmann::json Write(Ease v);
};

}  // namespace Platform
