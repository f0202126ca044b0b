/*
 * Resolves a level number to a template in a coroutine, and runs a loaded template through
 * LevelChecker before handing it out.
 */
#include "game/level/BridgeData.h"

#include <string>

#include "game/flow/Config.h"
#include "game/level/LevelChecker.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneObject.h"

namespace Quellbrook::Controller {

Platform::Task<Platform::Ref<Platform::SceneObject>> BridgeData::GetLevel(int levelIndex) {
    if (Common::Config::IsPlayTest()) {
        // The play-test level is returned without the check; when none is set, the normal load
        // follows.
        if (Platform::SceneObject* test = Common::Config::LevelTest().Get()) co_return Platform::Ref<Platform::SceneObject>(test);
    }
    // Level 12 gives the address "level_12", and the checker is told "addressables/level_12.json".
    const std::string address = "level_" + std::to_string(levelIndex);
    Platform::Ref<Platform::SceneObject> level = co_await Platform::Assets::Current().LoadTemplateAsync(address);
    if (Platform::SceneObject* root = level.Get()) Core::LevelChecker::Check(*root, "addressables/" + address + ".json");
    co_return level;
}

void BridgeData::Describe(Platform::TypeBuilder<BridgeData>& t) { t.Include<Pattern::Singleton<BridgeData>>(); }

PLATFORM_REGISTER_TYPE(BridgeData, "Quellbrook.Controller.BridgeData")

}  // namespace Quellbrook::Controller
