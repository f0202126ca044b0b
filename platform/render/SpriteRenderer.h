#pragma once
// Draws a sprite at its object's pose: tinted, flippable, simple (the sprite's own size) or
// tiled (the sprite repeated over an authored width and height, the draw size logic reads).
#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Sprite.h"

namespace Platform {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

class SpriteRenderer : public RendererComponent {
public:
    // Authored.
    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    // The drawn width and height in local units: `size` when tiled, the sprite's size otherwise.
    Vector2 Size() const;
    void SetSize(Vector2 s) { size = s; }
    // Flashes and fades from animations multiply the authored colour.
    Color effectTint = Color::White();

    void Draw(DrawContext& context) override;
    // The drawn rectangle, flips, rotation and scale included; without a sprite nothing is drawn.
    Bounds GetBounds() const override;
};

}  // namespace Platform
