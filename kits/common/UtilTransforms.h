#pragma once
// Transform, layout-rectangle, sprite, button, clipboard and colour helpers of the common
// library's static helpers (the `Util` class takes them in). The component setters replace
// only the given components and return the transform, so calls chain.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Velmo::Common {

namespace Detail {
using Opt = std::optional<float>;
Platform::Transform& SetPosition(Platform::Transform& t, Opt x, Opt y, Opt z);
Platform::Transform& SetLocalPosition(Platform::Transform& t, Opt x, Opt y, Opt z);
Platform::Transform& SetLocalScale(Platform::Transform& t, Opt x, Opt y, Opt z);
Platform::Transform& SetEulerAngles(Platform::Transform& t, Opt x, Opt y, Opt z);
Platform::Transform& SetLocalEulerAngles(Platform::Transform& t, Opt x, Opt y, Opt z);
Platform::Transform& SetLossyScale(Platform::Transform& t, Opt x, Opt y, Opt z);
void SetPivot(Platform::RectTransform* layoutRect, Platform::Vector2 pivot);
void CopyToClipboard(const std::string& data);
}  // namespace Detail

#define VELMO_TRANSFORM_SETTER(Name)                                                                              \
    static Platform::Transform& Name(Platform::Transform& t, std::optional<float> x = {}, std::optional<float> y = {}, \
                                     std::optional<float> z = {}) {                                                   \
        return Detail::Name(t, x, y, z);                                                                              \
    }

class UtilTransforms {
public:
    static Platform::Color ChangeAlpha(Platform::Color c, float a) { return {c.r, c.g, c.b, a}; }

    VELMO_TRANSFORM_SETTER(SetPosition)
    VELMO_TRANSFORM_SETTER(SetLocalPosition)
    VELMO_TRANSFORM_SETTER(SetLocalScale)
    VELMO_TRANSFORM_SETTER(SetEulerAngles)
    VELMO_TRANSFORM_SETTER(SetLocalEulerAngles)
    // The world scale wanted, set through the local scale against the parents' scale.
    VELMO_TRANSFORM_SETTER(SetLossyScale)

    static void LocalScaleToOne(Platform::RectTransform& target);
    static void AnchorMinToZero(Platform::RectTransform& target) { target.anchorMin = {0, 0}; }
    static void AnchorMaxToOne(Platform::RectTransform& target) { target.anchorMax = {1, 1}; }
    static void AnchorMinToCenter(Platform::RectTransform& target) { target.anchorMin = {0.5f, 0.5f}; }
    static void AnchorMaxToCenter(Platform::RectTransform& target) { target.anchorMax = {0.5f, 0.5f}; }
    static void CenterPivot(Platform::RectTransform& target) { target.SetPivot({0.5f, 0.5f}); }
    static void SizeDeltaToZero(Platform::RectTransform& target) { target.SetSizeDelta({0, 0}); }
    static void AnchoredPosition3DToZero(Platform::RectTransform& target);
    static void LocalPositionToZero(Platform::RectTransform& target);
    // Stretches the rectangle over its parent.
    static void FullScreen(Platform::RectTransform& target, bool resetScaleToOne);
    // Anchors and pivot at the centre with no size delta; positions stay.
    static void Center(Platform::RectTransform& target, bool resetScaleToOne);
    static void Copy(Platform::RectTransform& target, Platform::RectTransform& from);
    // Moves the pivot and keeps the rectangle's place on screen; an absent rectangle is left alone.
    static void SetPivot(Platform::RectTransform* layoutRect, Platform::Vector2 pivot) { Detail::SetPivot(layoutRect, pivot); }
    // World corners: bottom left, top left, top right, bottom right.
    static std::array<Platform::Vector3, 4> GetCorners(Platform::RectTransform& rect);
    static float MinCornerX(Platform::RectTransform& rect) { return GetCorners(rect)[0].x; }
    static float MinCornerY(Platform::RectTransform& rect) { return GetCorners(rect)[0].y; }
    static float MaxCornerX(Platform::RectTransform& rect) { return GetCorners(rect)[2].x; }
    static float MaxCornerY(Platform::RectTransform& rect) { return GetCorners(rect)[1].y; }

    // The sprite's area in 0..1 texture coordinates.
    static Platform::Rect LocalTextureRect(const Platform::Sprite& sprite);
    // The sprite's size in world units.
    static Platform::Vector2 ObjectSize(const Platform::Sprite& sprite);
    // A button with no visual transition.
    static Platform::Button* AddBlankButtonComponent(Platform::SceneObject& target);
    static void CopyToClipboard(const std::string& data) { Detail::CopyToClipboard(data); }
};

}  // namespace Velmo::Common
