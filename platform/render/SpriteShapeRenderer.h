#pragma once
// A filled polygon given by its outline in local space (terrain, water areas).
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/RendererComponent.h"

namespace Platform {

class SpriteShapeRenderer : public RendererComponent {
public:
    // Authored.
    std::vector<Vector2> points;
    Color color = Color::White();

    static void Describe(TypeBuilder<SpriteShapeRenderer>& t);

    void Draw(DrawContext& context) override;
    // Its outline through the object's transform.
    Bounds GetBounds() const override;
};

}  // namespace Platform
