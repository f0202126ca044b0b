#pragma once
// Base of the fish and the enemies: its kind decides how the level map wires it, and its
// death event carries the unit's death to whoever listens.
#include "game/level/EKindUnit.h"
#include "game/level/IUnit.h"
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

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
    // Authored on each unit's template: Player on the fish, Enemy on the enemies.
    EKindUnit kindUnit = EKindUnit::Enemy;
};

}  // namespace Quellbrook::Core
