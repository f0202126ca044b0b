/*
 * Hides the tutorial hand and saves that its hint is done. OnStart builds the save key, and
 * OnUpdate polls the target's IHander until it reports completion. The hand then switches its own
 * object off and writes 1 under the key.
 */
#include "game/level/Hander.h"

#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/level/IHander.h"
#include "game/level/LevelKey.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

void Hander::SetTaget(Platform::SceneObject* t) { taget = t; }

void Hander::SetPosition(Platform::Vector3 pos) {
    if (Platform::SceneObject* p = path.Get()) p->GetTransform().SetLocalPosition(pos);
    if (Platform::SceneObject* i = icon.Get()) i->GetTransform().SetLocalPosition(pos);
}

void Hander::OnStart() {
    if (isKingdom) {
        key = Quellbrook::Data::DataKey::KINGDOM_COMPLETE;
    } else {
        currentLevel = Quellbrook::Core::LevelKey::CurrentLevel(*this);
        // Level 3 gives "3LEVEL_COMPLETE". A negative level gives an empty key, with which
        // OnUpdate still hides the hand but saves nothing.
        key = currentLevel < 0 ? std::string() : std::to_string(currentLevel) + "LEVEL_COMPLETE";
    }
}

void Hander::OnUpdate() {
    Platform::SceneObject* t = taget.Get();
    // Without a target, or with one that carries no IHander, the hand simply stays as it is.
    if (t == nullptr) return;
    auto* target = t->GetComponent<IHander>();
    if (target == nullptr) return;
    if (target->IsComplete() != isComplete) isComplete = target->IsComplete();
    if (!isComplete) return;
    GetSceneObject().SetActive(false);
    if (key.empty()) return;
    if (isKingdom) {
        // The kingdom key belongs to no level, so it is saved without comparing level numbers.
        Quellbrook::Data::DataHander::SaveValueIntByKey(key, 1);
    } else if (currentLevel >= 0 && Quellbrook::Core::LevelKey::CurrentLevel(*this) == currentLevel) {
        // The hint of the level being played is done: the level starts without it next time.
        Quellbrook::Data::DataHander::SaveValueIntByKey(key, 1);
    }
}

void Hander::Describe(Platform::TypeBuilder<Hander>& t) {
    t.Field("taget", &Hander::taget).Field("path", &Hander::path).Field("icon", &Hander::icon).Field("isKingdom", &Hander::isKingdom);
}

PLATFORM_REGISTER_TYPE(Hander, "Hander")
