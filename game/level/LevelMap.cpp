/*
 * Connects a level's units to the outcome of the game. DarknessRise subscribes to the units'
 * events and starts them, LightReturn undoes both, and in between the fish's win or death is
 * passed on to the game manager while other deaths lower a counter. The two must be called in
 * pairs: a second start without a stop would add the handlers again.
 */
#include "game/level/LevelMap.h"

#include "game/flow/Gamemanager.h"
#include "game/level/LevelRoot.h"
#include "game/level/Player.h"
#include "game/level/Unit.h"
#include "platform/core/Log.h"

namespace Quellbrook::Core {

void LevelMap::DarknessRise() {
    // Reset before counting, so a level that is started again does not add to the old total.
    totalEnemy = 0;
    for (Unit* unit : GetSceneObject().GetComponentsInChildren<Unit>()) {
        if (unit->KindUnit() == EKindUnit::Player) {
            unit->DeathEvent.Add(Platform::Action<>::Bind(this, &LevelMap::LoseLevel));
            // The death handler depends on the kind alone, but only the Player class has a win
            // event, hence the cast.
            if (auto* player = dynamic_cast<::Quellbrook::Unit::Player*>(unit)) {
                player->OnWinEvent.Add(Platform::Action<>::Bind(this, &LevelMap::WinLevel));
            } else {
                Platform::Log::Error("level \"" + GetSceneObject().Name() + "\": unit \"" + unit->GetSceneObject().Name() +
                                     "\" is of kind Player but is not the fish; its win is never heard");
            }
        } else {
            ++totalEnemy;
            unit->DeathEvent.Add(Platform::Action<>::Bind(this, &LevelMap::UpdateTotalEnemy));
        }
        // Started after its handlers are attached, so an event raised during the start is already
        // heard.
        unit->DarknessRise();
    }
}

// Mirrors DarknessRise branch by branch, so a unit's kind must not change in between or the wrong
// handler is removed. The units are searched for again, not remembered.
void LevelMap::LightReturn() {
    for (Unit* unit : GetSceneObject().GetComponentsInChildren<Unit>()) {
        if (unit->KindUnit() == EKindUnit::Player) {
            // Remove is given a newly bound action, so it depends on two actions with the same
            // object and method being equal.
            unit->DeathEvent.Remove(Platform::Action<>::Bind(this, &LevelMap::LoseLevel));
            if (auto* player = dynamic_cast<::Quellbrook::Unit::Player*>(unit))
                player->OnWinEvent.Remove(Platform::Action<>::Bind(this, &LevelMap::WinLevel));
        } else {
            unit->DeathEvent.Remove(Platform::Action<>::Bind(this, &LevelMap::UpdateTotalEnemy));
        }
        unit->LightReturn();
    }
}

// The manager is looked up when the event arrives, not kept, so the level can run without one; the
// result is then only logged.
void LevelMap::WinLevel() {
    if (auto* gm = Controller::Gamemanager::FindInstance()) {
        gm->WinLevel();
    } else {
        Platform::Log::Error("the fish won, but no game manager is loaded to hear it");
    }
}

void LevelMap::LoseLevel() {
    if (auto* gm = Controller::Gamemanager::FindInstance()) {
        gm->LoseLevel();
    } else {
        Platform::Log::Error("the fish died, but no game manager is loaded to hear it");
    }
}

LevelRoot* LevelMap::Root() const { return root_.Get(); }
void LevelMap::SetRoot(LevelRoot* root) { root_ = root; }

void LevelMap::UpdateTotalEnemy() {
    // The count only goes down here and does not trigger a win: of three enemies, two deaths leave
    // 1.
    if (totalEnemy > 0) --totalEnemy;
}

void LevelMap::Describe(Platform::TypeBuilder<LevelMap>&) {}

PLATFORM_REGISTER_TYPE(LevelMap, "Quellbrook.Core.LevelMap")

}  // namespace Quellbrook::Core
