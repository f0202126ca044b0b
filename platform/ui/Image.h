#pragma once
// A sprite (or a plain colour without one) stretched over the layout rectangle; filled
// images show only fillAmount of it, cut horizontally, vertically or radially. Sliced images
// draw their sprite in nine parts by its border: the corners keep their size (one canvas unit
// a pixel, shrunk alike when the two borders of an axis do not fit), the edges stretch along
// and the middle both ways; a sprite without a border draws as a simple image.
#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Graphic.h"

namespace Platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    // Authored.
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 360: 0 bottom, 1 right, 2 top, 3 left.
    // Radial 90, the corner it turns about: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    // Radial 180, the edge whose middle it turns about: 0 bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Describe(TypeBuilder<Image>& t);

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* s) { sprite.Reset(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void DrawGraphic(DrawContext& context, float alpha) override;

    // The filled part of a radial 90 (`quarter`) or radial 180 fill as a fan over the unit
    // square: the origin first, then the boundary in the sweep's order.
    static std::vector<Vector2> RadialEdgeFan(bool quarter, int origin, float amount, bool clockwise);

private:
    static std::vector<Vector2> SweepFan(Vector2 origin, float start, float sweep);
    void DrawSliced(DrawContext& context, const Sprite& sprite, Rect rect, const Matrix4x4& toWorld, Color color);
};

}  // namespace Platform
