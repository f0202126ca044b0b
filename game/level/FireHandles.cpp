/*
 * Gives each listed lava particle a callback that strikes it off this body's list and answers
 * true, the answer a particle needs before water can quench it.
 */
#include "game/level/FireHandles.h"

#include <algorithm>

#include "game/level/FireLiquid.h"

namespace Quellbrook::Unit {

void FireHandles::OnStart() {
    Platform::Ref<FireHandles> self(this);
    for (const auto& r : collects) {
        if (FireLiquid* f = r.Get()) {
            // The callback holds a Ref and not a bare pointer, so a particle that collides after
            // its body is gone still gets true.
            f->Initialize([self](FireLiquid& p) {
                if (FireHandles* h = self.Get()) return h->UpdateCollectLiquid(p);
                return true;
            });
        }
    }
}

bool FireHandles::UpdateCollectLiquid(FireLiquid& fireLiquid) {
    auto it = std::find_if(collects.begin(), collects.end(), [&](const Platform::Ref<FireLiquid>& r) { return r.Get() == &fireLiquid; });
    if (it != collects.end()) collects.erase(it);
    return true;
}

void FireHandles::Describe(Platform::TypeBuilder<FireHandles>& t) { t.Field("collects", &FireHandles::collects); }

PLATFORM_REGISTER_TYPE(FireHandles, "Quellbrook.Unit.FireHandles")

}  // namespace Quellbrook::Unit
