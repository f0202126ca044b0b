#pragma once
// Base of the fish and the enemies: its kind decides how the level map wires it, and its
// death event carries the unit's death to whoever listens.
#include <string>

#include "game/level/EKindUnit.h"
#include "game/level/IUnit.h"
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SkeletonAnimation;
}

namespace Kestrelvane::Common {
class SkeletonHandle;
}

namespace Quellbrook::Core {

class Unit : public Platform::Component, public IUnit {
public:
    void DarknessRise() override = 0;
    void LightReturn() override = 0;
    virtual void Attack() = 0;
    // The unit has been hit by an enemy's attack.
    virtual void BeingAttack() = 0;
    // Raises DeathEvent when anyone listens.
    virtual void OnDeathEvent();
    virtual void Die() = 0;

    EKindUnit KindUnit() const { return kindUnit; }
    Platform::Event<> DeathEvent;

    static void Describe(Platform::TypeBuilder<Unit>& t);

protected:
    // What the fish and the enemies show alike: a red flash of `time` seconds (the first delay
    // to end restores white), and an animation at time scale 1 without re-initialising.
    static void TintRed(Platform::SkeletonAnimation* skeleton, float time);
    static void PlayOn(Kestrelvane::Common::SkeletonHandle* handle, const std::string& name, bool loop);

    // Authored on each unit's template: Player on the fish, Enemy on the enemies.
    EKindUnit kindUnit = EKindUnit::Enemy;
};

}  // namespace Quellbrook::Core
