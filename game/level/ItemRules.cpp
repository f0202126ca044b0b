/*
 * Walks a level's object tree and hands each broken rule to the caller's callback, together with
 * the object at fault. The tag rules come first, through a recursion over all objects, followed by
 * the links and layer masks of enemies, ports, bomb switches and ice platforms. Nothing here
 * throws or stops early, so one pass gathers all the findings; LevelChecker supplies the callback
 * that turns them into text.
 */
#include "game/level/ItemRules.h"

#include "game/level/BombTime.h"
#include "game/level/Enemy.h"
#include "game/level/IcePlatform.h"
#include "game/level/Player.h"
#include "game/level/Port.h"
#include "platform/core/SceneObject.h"

namespace Quellbrook::Core::ItemRules {

namespace {

// Climbs from `o` to the root, comparing addresses. The climb starts at `o` itself, so an object
// counts as lying within itself.
bool Within(const Platform::SceneObject& o, const Platform::SceneObject& top) {
    for (const Platform::SceneObject* p = &o; p != nullptr; p = p->Parent())
        if (p == &top) return true;
    return false;
}

void Tags(const Platform::SceneObject& s, const Fail& fail) {
    if (s.CompareTag("Player") && s.GetComponentInParent<::Quellbrook::Unit::Player>(true) == nullptr)
        fail(s, "an object tagged \"Player\" must be the fish or lie under it");
    if (s.CompareTag("Enemy") && s.GetComponentInParent<::Quellbrook::Unit::Enemy>(true) == nullptr)
        fail(s, "an object tagged \"Enemy\" must be an enemy or lie under one");
    for (const auto& ch : s.Children()) Tags(*ch, fail);
}

}  // namespace

void Check(const Platform::SceneObject& level, const Fail& fail) {
    Tags(level, fail);
    for (auto* e : level.GetComponentsInChildren<::Quellbrook::Unit::Enemy>(true)) {
        const Platform::SceneObject& o = e->GetSceneObject();
        // The layer number becomes a mask bit so it can be tested against layerBlock: layer 5
        // gives 32. A number outside 0 to 31 gives 0, because shifting by it would be undefined,
        // and 0 matches no mask.
        const std::uint32_t own = o.Layer() >= 0 && o.Layer() < 32 ? 1u << static_cast<unsigned>(o.Layer()) : 0u;
        if ((e->LayerBlock() & own) != 0) fail(o, "an enemy's layerBlock must not hold its own layer (it would hide every target)");
        if ((e->LayerBlock() & e->LayerTarget()) != 0) fail(o, "an enemy's layerBlock must not hold a layer of layerTarget");
    }
    for (auto* p : level.GetComponentsInChildren<Port>(true))
        if (p->Port2() == nullptr) fail(p->GetSceneObject(), "a port needs its port2");
    for (auto* s : level.GetComponentsInChildren<BombTime>(true))
        if (s->Bomb() == nullptr) fail(s->GetSceneObject(), "a bomb switch needs its bomb");
    for (auto* i : level.GetComponentsInChildren<IcePlatform>(true)) {
        const Platform::SceneObject* fx = i->EffectBreak();
        // The effect is optional, so null passes. An effect that is the platform object itself is
        // reported too.
        if (fx != nullptr && Within(*fx, i->GetSceneObject()))
            fail(i->GetSceneObject(), "effectBreak must lie outside its ice platform, which is hidden when it breaks");
    }
}

}  // namespace Quellbrook::Core::ItemRules
