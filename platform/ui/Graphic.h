#pragma once
// Base of what a canvas draws (images, labels) and of the pointer's targets: a graphic whose
// raycastTarget flag is set catches the pointer inside its layout rectangle.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

class Camera;
class Canvas;
class DrawContext;
class RectTransform;

class Graphic : public Component {
public:
    // Authored.
    Color color = Color::White();
    bool raycastTarget = true;

    static void Describe(TypeBuilder<Graphic>& t);

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    RectTransform* GetRectTransform();
    Canvas* GetCanvas();
    // Whether `screen` falls inside the layout rectangle seen through `camera` (null: overlay).
    bool Contains(Vector2 screen, const Camera* camera);

    // Set by a selectable's colour transition; multiplies the colour when drawn.
    void SetTransitionTint(Color tint) { tint_ = tint; }
    Color TransitionTint() const { return tint_; }

    // `alpha` is what the canvas groups above leave of it.
    virtual void DrawGraphic(DrawContext& context, float alpha) = 0;

protected:
    // The rectangle's corners on screen: bottom left, bottom right, top right, top left.
    void ScreenCorners(DrawContext& context, Vector3 corners[4]);

private:
    Color tint_ = Color::White();
};

}  // namespace Platform
