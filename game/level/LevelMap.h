#pragma once
// The component at the root of every level template: on start it wires the level's units to
// the game manager and starts them; on stop it unwires and stops them.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Core {

class LevelRoot;

class LevelMap : public Platform::Component {
public:
    virtual void DarknessRise();
    virtual void LightReturn();
    // The only ways the fish's result reaches the game manager.
    void WinLevel();
    void LoseLevel();
    // One enemy fewer; never below 0.
    void UpdateTotalEnemy();

    LevelRoot* Root() const;
    void SetRoot(LevelRoot* root);
    int Index() const { return index_; }
    void SetIndex(int i) { index_ = i; }
    int TotalEnemy() const { return totalEnemy; }

    static void Describe(Platform::TypeBuilder<LevelMap>& t);

private:
    // Run-time state.
    Platform::Ref<LevelRoot> root_;
    int index_ = 0;
    int totalEnemy = 0;
};

}  // namespace Quellbrook::Core
