#pragma once
// The level loader: hands out level templates by level number, loaded by address.
#include "game/flow/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Core {
class LevelMap;
}

namespace Quellbrook::Controller {

class BridgeData : public Pattern::Singleton<BridgeData> {
public:
    // The template of level number `levelIndex` (not an instance): the play-test level in
    // play-test mode, else the template at "level_<n>". A load that fails, or a template
    // that breaks the level rules, fails the task with AssetError naming the file.
    Platform::Task<Platform::Ref<Platform::SceneObject>> GetLevel(int levelIndex);

    // The level map of the template most recently handed to the game manager.
    Platform::Ref<Core::LevelMap> levelSlotOne;
    Platform::Ref<Core::LevelMap> levelSlotTwo;

    static void Describe(Platform::TypeBuilder<BridgeData>& t);
};

}  // namespace Quellbrook::Controller
