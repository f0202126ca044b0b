/*
 * Installs a copy of a level template under a root and passes start and stop calls down to its
 * units. `Initialized` stores the template, `Install` makes the copy, and from then on the root's
 * calls go through `_levelMap` to the map, which fans them out to the units below it.
 */
#include "kits/common/pattern/LevelBase.h"

#include "kits/common/Attributes.h"
#include "kits/common/Util.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeMetadata.h"

PLATFORM_REGISTER_TYPE(Velmo::Pattern::LevelBase::LevelMap, "Velmo.Pattern.LevelBase.LevelMap")
PLATFORM_REGISTER_TYPE(Velmo::Pattern::LevelBase::LevelRoot, "Velmo.Pattern.LevelBase.LevelRoot")

namespace Velmo::Pattern::LevelBase {
namespace {

// The constant exists only so that its initializer runs at start-up and marks both authored fields
// read-only.
const bool kInspectorMarks = [] {
    Platform::TypeMetadata::Describe<LevelRoot>()
        .FieldAttribute("levelIndex", std::make_shared<Velmo::Common::ReadOnlyAttribute>())
        .FieldAttribute("levelPrefab", std::make_shared<Velmo::Common::ReadOnlyAttribute>());
    return true;
}();

template <class F>
void ForEachUnit(LevelMap& map, F&& call) {
    for (Unit* u : map.GetSceneObject().GetComponentsInChildren<Unit>(false))
        if (u != &map) call(*u);
}

}  // namespace

void LevelMap::DarknessRise() {
    ForEachUnit(*this, [](Unit& u) { u.DarknessRise(); });
}
void LevelMap::LightReturn() {
    ForEachUnit(*this, [](Unit& u) { u.LightReturn(); });
}

void LevelRoot::Describe(Platform::TypeBuilder<LevelRoot>& t) {
    t.Field("levelIndex", &LevelRoot::levelIndex).Field("levelPrefab", &LevelRoot::levelPrefab);
}

// Only stores the values; a map already installed is untouched until `Install`.
void LevelRoot::Initialized(std::int32_t level, Platform::Ref<LevelMap> prefab) {
    levelPrefab = std::move(prefab);
    levelIndex = level;
}

void LevelRoot::Install() {
    LevelMap& prefab = *levelPrefab;  // without a template: the handle's error, before anything changes
    if (LevelMap* old = _levelMap.Get()) Platform::DestroyImmediate(old);
    LevelMap* copy = Platform::Instantiate(prefab, &GetTransform());
    // From here the root's calls reach the new copy instead of the old map.
    _levelMap = copy;
    Platform::Transform& t = copy->GetTransform();
    // Replaces the pose that the copy brought from the template.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    copy->Root = this;
}

void LevelRoot::DarknessRise() {
    if (LevelMap* m = _levelMap.Get()) m->DarknessRise();
}
void LevelRoot::LightReturn() {
    if (LevelMap* m = _levelMap.Get()) m->LightReturn();
}

void LevelRoot::Clear() {
    // Takes the whole object, where `Install` removes only the old map's component. `_levelMap` is
    // not reset here.
    if (LevelMap* m = _levelMap.Get()) Velmo::Common::Util::Destroy(&m->GetSceneObject());
}

}  // namespace Velmo::Pattern::LevelBase
