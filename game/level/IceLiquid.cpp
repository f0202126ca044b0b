/*
 * Switches a frozen particle between its looks by the tag of what it touches: OnStart shows only
 * the ice, and contacts with water or lava replace it.
 */
#include "game/level/IceLiquid.h"

#include "platform/core/SceneObject.h"

namespace {
void Show(const Platform::Ref<Platform::SceneObject>& o, bool on) {
    // An object that was not set is skipped, so a particle may lack any of its looks.
    if (Platform::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void IceLiquid::OnStart() {
    Show(effect, false);
    Show(water, false);
    Show(ice, true);
}

void IceLiquid::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    if (collision.CompareOtherTag("Water")) {
        Show(effect, true);
        Show(water, true);
        Show(ice, false);
    } else if (collision.CompareOtherTag("Fire")) {
        // The water look is not touched here, so a particle still frozen leaves only the effect
        // behind.
        Show(effect, true);
        Show(ice, false);
    }
}

void IceLiquid::Describe(Platform::TypeBuilder<IceLiquid>& t) {
    t.Field("effect", &IceLiquid::effect).Field("ice", &IceLiquid::ice).Field("water", &IceLiquid::water);
}

PLATFORM_REGISTER_TYPE(IceLiquid, "IceLiquid")
