#pragma once
// A lava particle: it quenches the first water it touches (both vanish after the
// evaporation delay) and flares on the fish and the enemies.
#include <functional>

#include "game/level/IUnitLiquid.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Unit {

class FireLiquid : public Platform::Component, public IUnitLiquid, public Platform::ICollisionHandler2D {
public:
    using UpdateFire = std::function<bool(FireLiquid&)>;
    // Set by the lava body the particle belongs to.
    void Initialize(UpdateFire actionUpdate);
    bool IsEvaporating() const { return _flag; }
    bool IsRegistered() const { return static_cast<bool>(_actionUpdateFire); }

    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;

    static void Describe(Platform::TypeBuilder<FireLiquid>& t);

private:
    Platform::Routine Evaporate(Platform::Ref<Platform::SceneObject> water);

    // Authored: the steam and sizzle effect.
    Platform::Ref<Platform::SceneObject> fireWaterEffect;

    // Run-time state.
    UpdateFire _actionUpdateFire;
    bool _flag = false;
};

}  // namespace Quellbrook::Unit
