/*
 * Holds a level template and the copy made from it, and passes start and stop on to that copy. The
 * expected order is Initialized, Install, DarknessRise, then LightReturn and Clear.
 */
#include "game/level/LevelRoot.h"

#include "game/level/LevelMap.h"
#include "kits/common/Util.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace Quellbrook::Core {

void LevelRoot::Initialized(int level, LevelMap* prefab) {
    levelPrefab = prefab;
    levelIndex = level;
}

void LevelRoot::Install() {
    // Only the map component is destroyed. Clear reaches the objects through _levelMap, which soon
    // points to the new copy, so it must run before Install if the old objects are to go.
    if (LevelMap* old = _levelMap.Get()) Platform::Destroy(old);
    LevelMap* prefab = levelPrefab.Get();
    if (prefab == nullptr) throw Platform::InvalidOperationError("LevelRoot.Install: no level template was given (Initialized)");
    Platform::SceneObject* copy = Platform::Instantiate(prefab->GetSceneObject(), &GetTransform());
    // Any placement stored in the template's root is overwritten after parenting, so the level
    // lines up with this object.
    Platform::Transform& t = copy->GetTransform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(Platform::Quaternion::Identity());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    LevelMap* map = copy->GetComponent<LevelMap>();
    map->SetRoot(this);
    _levelMap = map;
}

void LevelRoot::Clear() {
    // Passes the map's scene object, not the component, so the whole level below it is removed.
    if (LevelMap* map = _levelMap.Get()) Velmo::Common::Util::Destroy(Platform::Ref<Platform::SceneObject>(&map->GetSceneObject()));
}

void LevelRoot::DarknessRise() {
    if (LevelMap* map = _levelMap.Get()) map->DarknessRise();
}

void LevelRoot::LightReturn() {
    if (LevelMap* map = _levelMap.Get()) map->LightReturn();
}

void LevelRoot::Describe(Platform::TypeBuilder<LevelRoot>&) {}

PLATFORM_REGISTER_TYPE(LevelRoot, "Quellbrook.Core.LevelRoot")

}  // namespace Quellbrook::Core
