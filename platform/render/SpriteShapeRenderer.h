#pragma once
// A filled polygon given by its outline in local space (terrain, water areas, backdrops).
// With a profile that has a fill texture, the texture is tiled over the polygon from the
// local origin (tinted by `color`); otherwise the polygon is filled with `color`.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector.h"
#include "platform/core/Object.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/SpriteShape.h"

namespace Platform {

class SpriteShapeRenderer : public RendererComponent {
public:
    // Authored.
    std::vector<Vector2> points;
    Color color = Color::White();
    Ref<SpriteShape> spriteShape;

    // A shape that would need more tiles than this is filled with its colour instead (and
    // says so once): a tiny tile over a huge shape is an authoring slip, not a picture.
    static constexpr int kMaxTiles = 4096;

    static void Describe(TypeBuilder<SpriteShapeRenderer>& t);

    void Draw(DrawContext& context) override;
    // Its outline through the object's transform.
    Bounds GetBounds() const override;

private:
    // The profile's texture tiled over the polygon, in one batch; false when there is
    // nothing to tile with (the caller fills with the colour).
    bool DrawTiled(DrawContext& context, const Matrix4x4& m);
    bool warnedTiles_ = false;
};

}  // namespace Platform
