#pragma once
// The one object of the gameplay scene under which the current level is installed.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Core {

class LevelMap;

class LevelRoot : public Platform::Component {
public:
    // The template to install next, and the order position it was asked for at.
    void Initialized(int level, LevelMap* prefab);
    // Replaces the installed level by a fresh copy of the template, stopped, at the root's
    // origin with unit scale. The old map component goes at once, its objects with Clear.
    // Raises InvalidOperationError when no template was given.
    void Install();
    // Removes the installed level's objects at the end of the frame.
    void Clear();
    // Start and stop the installed level; nothing happens with none installed.
    void DarknessRise();
    void LightReturn();

    int LevelIndex() const { return levelIndex; }
    LevelMap* InstalledLevel() const { return _levelMap.Get(); }
    LevelMap* LevelPrefab() const { return levelPrefab.Get(); }

    static void Describe(Platform::TypeBuilder<LevelRoot>& t);

private:
    // Run-time state.
    int levelIndex = 0;
    Platform::Ref<LevelMap> levelPrefab;
    Platform::Ref<LevelMap> _levelMap;
};

}  // namespace Quellbrook::Core
