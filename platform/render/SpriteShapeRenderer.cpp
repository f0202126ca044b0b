#include "platform/render/SpriteShapeRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SpriteShapeRenderer, "Platform.SpriteShapeRenderer")

Bounds SpriteShapeRenderer::GetBounds() const {
    if (points.empty()) return RendererComponent::GetBounds();
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Bounds b(m.MultiplyPoint({points[0].x, points[0].y, 0}), {});
    for (Vector2 p : points) b.Encapsulate(m.MultiplyPoint({p.x, p.y, 0}));
    return b;
}

void SpriteShapeRenderer::Draw(DrawContext& ctx) {
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (Vector2 p : points) world.push_back(m.MultiplyPoint({p.x, p.y, 0}));
    ctx.Polygon(world, color);
}

void SpriteShapeRenderer::Describe(TypeBuilder<SpriteShapeRenderer>& t) {
    t.Include<RendererComponent>().Field("points", &SpriteShapeRenderer::points).Field("color", &SpriteShapeRenderer::color);
}

}  // namespace Platform
