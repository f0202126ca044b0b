#pragma once
// The game's twin of the transform, pivot, clipboard and colour helpers, with its own
// conversions between canvas, world and screen positions (its `Util` takes them in).
#include <optional>
#include <string>

#include "kits/common/UtilTransforms.h"

namespace Kestrelvane::Utility {

class UtilLayout {
public:
    static Platform::Color ChangeAlpha(Platform::Color c, float a) { return Velmo::Common::UtilTransforms::ChangeAlpha(c, a); }

#define KZ_TRANSFORM_SETTER(Name)                                                                                  \
    static Platform::Transform& Name(Platform::Transform& t, std::optional<float> x = {}, std::optional<float> y = {}, \
                                     std::optional<float> z = {}) {                                                   \
        return Velmo::Common::Detail::Name(t, x, y, z);                                                               \
    }
    KZ_TRANSFORM_SETTER(SetPosition)
    KZ_TRANSFORM_SETTER(SetLocalPosition)
    KZ_TRANSFORM_SETTER(SetLocalScale)
    KZ_TRANSFORM_SETTER(SetEulerAngles)
    KZ_TRANSFORM_SETTER(SetLocalEulerAngles)
    KZ_TRANSFORM_SETTER(SetLossyScale)
#undef KZ_TRANSFORM_SETTER

    static void SetPivot(Platform::RectTransform* layoutRect, Platform::Vector2 pivot) {
        Velmo::Common::Detail::SetPivot(layoutRect, pivot);
    }
    static void CopyToClipboard(const std::string& data) { Velmo::Common::Detail::CopyToClipboard(data); }

    // A world position as a position from the canvas centre, through the main camera's
    // viewport; (0, 0) without a main camera.
    static Platform::Vector2 ToCanvasPosition(Platform::Vector3 worldPosition, const Platform::RectTransform& canvasRect);
    // The reverse (z ignored); (0, 0) without a main camera.
    static Platform::Vector2 ToWorldPosition(Platform::Vector3 canvasPosition, const Platform::RectTransform& canvasRect);
    // The screen point of the rectangle's position, moved by its own rectangle's pivot offset.
    static Platform::Vector2 ConvertLayoutRect(Platform::RectTransform& target);
    // `from`'s place as an anchored position of `to`, and the same without `to`'s anchored position.
    static Platform::Vector2 SwitchToLayoutRect(Platform::RectTransform& from, Platform::RectTransform& to);
    static Platform::Vector2 SwitchToLayoutRect2(Platform::RectTransform& from, Platform::RectTransform& to);
};

}  // namespace Kestrelvane::Utility
