#pragma once
// A sprite (or a plain colour without one) stretched over the layout rectangle; filled
// images show only fillAmount of it, cut horizontally, vertically or radially.
#include "platform/render/Sprite.h"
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
};

}  // namespace Platform
