#pragma once
// A pin dragged along a path by the touch package; it carries the pin members but no code
// moves it.
#include "game/level/EDirection.h"
#include "game/level/EStickType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class SpriteRenderer;
}

namespace Quellbrook::Core {

class DynamicStick : public Platform::Component {
public:
    bool CanMove() const { return canMove_; }
    void SetCanMove(bool value) { canMove_ = value; }
    bool CanStopMove() const { return false; }
    EStickType Type() const { return EStickType::Dynamic; }
    EDirection Direction() const { return direction; }
    Platform::Vector2 ScrollSize() const;
    Platform::SpriteRenderer* Stick() const { return stick.Get(); }
    void Move(float) {}

    static void Describe(Platform::TypeBuilder<DynamicStick>& t);

private:
    // Authored.
    Platform::Ref<Platform::SpriteRenderer> stick;
    Platform::Ref<Platform::SpriteRenderer> stickScroll;
    EDirection direction = EDirection::Left;

    // Run-time state.
    bool canMove_ = true;
};

}  // namespace Quellbrook::Core
