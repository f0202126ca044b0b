#pragma once
// The table of templates the game instantiates by role, loaded once from the resource
// "PrefabResources".
#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Common {

class PrefabResources : public Platform::DataAsset {
public:
    // Raises AssetError naming "PrefabResources" when the resource is missing or malformed.
    static PrefabResources& Instance();
    // The level root template. Raises AssetError when the asset does not name one.
    static Platform::Ref<Platform::SceneObject> LevelRootPrefab();

    static void Describe(Platform::TypeBuilder<PrefabResources>& t);

private:
    // Authored. The template carries the level root component; typed as its scene object
    // so that it can be authored before that component exists.
    Platform::Ref<Platform::SceneObject> levelRootPrefab;

    static inline Platform::Ref<PrefabResources> instance;
};

}  // namespace Quellbrook::Common
