/*
 * Loads the template table on first use and answers later calls from a static Ref. LevelRootPrefab
 * goes through Instance, so its AssetError can mean a failed load or an unset field.
 */
#include "game/flow/PrefabResources.h"

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Common {

namespace {
constexpr const char* kPath = "PrefabResources";
}

PrefabResources& PrefabResources::Instance() {
    if (PrefabResources* p = instance.Get()) return *p;
    PrefabResources* loaded = nullptr;
    try {
        loaded = Platform::Resources::Load<PrefabResources>(kPath);
    } catch (const Platform::AssetError& e) {
        // Rethrown as the same type, so callers catch one error that names the table and keeps the
        // cause.
        throw Platform::AssetError(std::string("the template table \"") + kPath + "\" could not be loaded: " + e.what());
    }
    // Set only after a successful load; after a failure the next call tries again.
    instance = loaded;
    return *loaded;
}

Platform::Ref<Platform::SceneObject> PrefabResources::LevelRootPrefab() {
    const PrefabResources& p = Instance();
    if (!p.levelRootPrefab)
        throw Platform::AssetError(std::string("\"") + kPath + "\": levelRootPrefab names no template");
    return p.levelRootPrefab;
}

void PrefabResources::Describe(Platform::TypeBuilder<PrefabResources>& t) {
    t.Field("levelRootPrefab", &PrefabResources::levelRootPrefab);
}

PLATFORM_REGISTER_TYPE(PrefabResources, "Quellbrook.Common.PrefabResources")

}  // namespace Quellbrook::Common
