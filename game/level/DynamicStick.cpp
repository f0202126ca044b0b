/*
 * Exposes the dragged pin's authored references and direction to scene data, and reports the size
 * of its scroll sprite, or a zero size when that sprite is absent.
 */
#include "game/level/DynamicStick.h"

#include "platform/render/SpriteRenderer.h"

namespace Quellbrook::Core {

Platform::Vector2 DynamicStick::ScrollSize() const {
    Platform::SpriteRenderer* s = stickScroll.Get();
    return s != nullptr ? s->Size() : Platform::Vector2{0.0f, 0.0f};
}

void DynamicStick::Describe(Platform::TypeBuilder<DynamicStick>& t) {
    t.Field("stick", &DynamicStick::stick).Field("stickScroll", &DynamicStick::stickScroll).Field("direction", &DynamicStick::direction);
}

PLATFORM_REGISTER_TYPE(DynamicStick, "Quellbrook.Core.DynamicStick")

}  // namespace Quellbrook::Core
