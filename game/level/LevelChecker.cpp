/*
 * Tests a level template against its authoring rules and refuses it with one error that lists all
 * the failures. Problems gathers the lines in a fixed order: the root, the fish, the liquid
 * particles, walls, pins, the rules of ItemRules, and last the collision table of the running
 * physics world. All of these report through one local callback that adds the file and object
 * path, and a broken rule does not stop the later ones. Check wraps Problems and throws only when
 * the list is not empty.
 */
#include "game/level/LevelChecker.h"

#include <cmath>
#include <functional>

#include "game/level/Dynamic.h"
#include "game/level/FireHandles.h"
#include "game/level/FireLiquid.h"
#include "game/level/IceLiquid.h"
#include "game/level/ItemRules.h"
#include "game/level/LevelMap.h"
#include "game/level/NormalHeadStickHandle.h"
#include "game/level/NormalStick.h"
#include "game/level/Player.h"
#include "game/level/PoisonLiquid.h"
#include "game/level/TouchableStickElement.h"
#include "game/level/Unit.h"
#include "game/level/WaterLiquid.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Quellbrook::Core {

namespace {

// Starts with the object's own name and puts each ancestor in front, so a stick under a pin in a
// level reads "Level/Pin/stick". The root's name is included.
std::string PathOf(const Platform::SceneObject& o) {
    std::string path = o.Name();
    for (const Platform::SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

bool OnLayer(const Platform::SceneObject& o, const char* name) { return o.Layer() == Platform::Layers::NameToLayerOf(name); }

// The colliders of an object and its descendants that belong to it (no nearer body between).
std::vector<Platform::Collider2D*> OwnColliders(const Platform::SceneObject& o) {
    // A nested object with its own body ends the walk down that branch, since its colliders move
    // with that body. The `top` flag exempts the starting object, which normally has a body itself
    // and would otherwise yield nothing.
    std::vector<Platform::Collider2D*> out;
    std::function<void(const Platform::SceneObject&, bool)> walk = [&](const Platform::SceneObject& s, bool top) {
        if (!top && s.GetComponent<Platform::Rigidbody2D>() != nullptr) return;
        for (auto* c : s.GetComponents<Platform::Collider2D>()) out.push_back(c);
        for (const auto& ch : s.Children()) walk(*ch, false);
    };
    walk(o, true);
    return out;
}

// How far below the object's origin a collider reaches, in its own local units.
float Bottom(const Platform::Collider2D& c) {
    const Platform::Vector3 lp = c.GetTransform().LocalPosition();
    float base = c.Offset().y;
    // The result is a signed local y, not a distance: a circle with offset 0.5 and radius 0.5
    // gives 0, and a box with offset 0.9 and height 2 gives -0.1. Scale and rotation play no part.
    if (auto* circle = dynamic_cast<const Platform::CircleCollider2D*>(&c)) return base - circle->Radius();
    if (auto* box = dynamic_cast<const Platform::BoxCollider2D*>(&c)) return base - box->Size().y * 0.5f;
    if (auto* cap = dynamic_cast<const Platform::CapsuleCollider2D*>(&c)) return base - cap->Size().y * 0.5f;
    (void)lp;
    // Other collider shapes have no size read here, so only their offset counts.
    return base;
}

// Half of the collider's longest side, or the radius of a circle; a box of 1 by 3 gives 1.5. The
// offset is ignored, so this compares sizes and does not prove that one shape encloses another.
// Any other shape gives 0 and can never count as the larger one.
float Reach(const Platform::Collider2D& c) {
    if (auto* circle = dynamic_cast<const Platform::CircleCollider2D*>(&c)) return circle->Radius();
    if (auto* box = dynamic_cast<const Platform::BoxCollider2D*>(&c)) return std::max(box->Size().x, box->Size().y) * 0.5f;
    if (auto* cap = dynamic_cast<const Platform::CapsuleCollider2D*>(&c)) return std::max(cap->Size().x, cap->Size().y) * 0.5f;
    return 0.0f;
}

// True for `top` itself as well as for its descendants, so a pin whose stick is drawn on its own
// object passes.
bool Under(const Platform::SceneObject& o, const Platform::SceneObject& top) {
    for (const Platform::SceneObject* p = &o; p != nullptr; p = p->Parent())
        if (p == &top) return true;
    return false;
}

}  // namespace

std::vector<std::string> LevelChecker::Problems(const Platform::SceneObject& level, const std::string& file) {
    std::vector<std::string> out;
    // Captures `out` and `file` by reference, so it may be used only while Problems runs.
    // ItemRules::Check receives the same callback, which keeps its lines in the same list and
    // format.
    auto fail = [&](const Platform::SceneObject& o, const std::string& rule) { out.push_back(file + ": " + PathOf(o) + ": " + rule); };

    if (level.GetComponent<LevelMap>() == nullptr) fail(level, "the root needs a Quellbrook.Core.LevelMap");

    // The fish.
    int fish = 0;
    for (Unit* u : level.GetComponentsInChildren<Unit>(true)) {
        auto* player = dynamic_cast<Quellbrook::Unit::Player*>(u);
        // Kind and class are checked in both directions because LevelMap relies on both: it
        // attaches the loss handler by kind and the win handler by class. A fish of another kind
        // would be counted among the enemies, and another unit of kind Player could never report a
        // win.
        if (u->KindUnit() == EKindUnit::Player && player == nullptr) fail(u->GetSceneObject(), "a unit of kind Player must be the fish");
        if (player == nullptr) continue;
        ++fish;
        const Platform::SceneObject& o = player->GetSceneObject();
        if (!o.CompareTag("Player")) fail(o, "the fish must be tagged \"Player\"");
        if (player->KindUnit() != EKindUnit::Player) fail(o, "the fish must be of kind Player (kindUnit 1)");
        bool solid = false;
        // Only colliders on the fish's own object are looked at here, so a solid one on a child
        // such as "ground" does not satisfy the rule. Triggers hold nothing up and are passed
        // over.
        for (auto* c : o.GetComponents<Platform::Collider2D>()) {
            if (c->IsTrigger()) continue;
            solid = true;
            // The base may miss the pivot by 0.15 units either way. A circle with radius 0.5 and
            // offset 0.6 ends at 0.1 and passes; with offset 0.7 it ends at 0.2 and fails. Each
            // solid collider is tested, so several can be reported.
            if (std::fabs(Bottom(*c)) > 0.15f) fail(o, "the fish's pivot must sit at its base (its collider reaches " + std::to_string(Bottom(*c)) + " below it)");
        }
        if (!solid) fail(o, "the fish needs a solid collider on its own object");
        // An unset groundCollider is not reported here; when it is set, it must sit on a direct
        // child with exactly that name.
        if (Platform::Collider2D* g = player->GroundCollider()) {
            const Platform::SceneObject& go = g->GetSceneObject();
            if (go.Name() != "ground" || go.Parent() != &o) fail(o, "groundCollider must be the fish's child \"ground\"");
        }
        // Compares object addresses, so a body on a parent or child is refused even though it
        // exists.
        if (player->Body() == nullptr || &player->Body()->GetSceneObject() != &o) fail(o, "rigid2D must be the fish's own body");
    }
    // Counted after the loop so that both none and several are caught; the finding names the root,
    // as no single fish is to blame.
    if (fish != 1) fail(level, "a level needs exactly one fish, found " + std::to_string(fish));

    // Particles.
    auto oneCollider = [&](const Platform::Component& particle, const char* layer, const char* tag) {
        const Platform::SceneObject& o = particle.GetSceneObject();
        auto cs = OwnColliders(o);
        if (cs.size() != 1) fail(o, "a particle needs exactly one collider, found " + std::to_string(cs.size()));
        if (!OnLayer(o, layer)) fail(o, std::string("a particle must be on the layer \"") + layer + "\"");
        if (!o.CompareTag(tag)) fail(o, std::string("a particle must be tagged \"") + tag + "\"");
        if (o.GetComponent<Platform::Rigidbody2D>() == nullptr) fail(o, "a particle needs its own body");
    };
    for (auto* w : level.GetComponentsInChildren<Quellbrook::Unit::WaterLiquid>(true)) oneCollider(*w, "Water", "Water");
    for (auto* f : level.GetComponentsInChildren<Quellbrook::Unit::FireLiquid>(true)) {
        oneCollider(*f, "Fire", "Fire");
        const Platform::SceneObject& o = f->GetSceneObject();
        // The search starts at the parent, so a FireHandles on the lava's own object does not
        // count. Lava without a parent ends up with null and is reported by the same branch.
        auto* body = o.Parent() != nullptr ? o.Parent()->GetComponentInParent<Quellbrook::Unit::FireHandles>(true) : nullptr;
        if (body == nullptr) {
            fail(o, "lava must lie under a Quellbrook.Unit.FireHandles body");
        } else {
            bool listed = false;
            // Membership is decided by pointer: lying under the body is not enough, the body's
            // list must name this very component.
            for (const auto& r : body->Collects()) listed = listed || r.Unchecked() == f;
            if (!listed) fail(o, "lava must be listed in its body's collects");
        }
    }
    for (auto* p : level.GetComponentsInChildren<PoisonLiquid>(true)) {
        const Platform::SceneObject& o = p->GetSceneObject();
        if (o.GetComponent<Platform::Rigidbody2D>() == nullptr) fail(o, "poison needs its own body");
        const Platform::Collider2D* solid = nullptr;
        const Platform::Collider2D* sensor = nullptr;
        // One pass sorts the colliders into the two roles by trigger flag and layer together. A
        // trigger on "Poison" or a solid collider on "PoisonTrigger" fills neither role. If
        // several fit a role, the last one found is kept for the size comparison.
        for (auto* c : OwnColliders(o)) {
            if (c->IsTrigger() && OnLayer(c->GetSceneObject(), "PoisonTrigger")) sensor = c;
            if (!c->IsTrigger() && OnLayer(c->GetSceneObject(), "Poison")) solid = c;
        }
        if (solid == nullptr) fail(o, "poison needs a solid collider on the layer \"Poison\"");
        if (sensor == nullptr) fail(o, "poison needs a sensor on the layer \"PoisonTrigger\"");
        // Compared only when both were found, so a missing collider is not reported a second time.
        // The comparison is strict: a sensor of 0.3 around a solid of 0.25 passes, equal sizes
        // fail.
        if (solid != nullptr && sensor != nullptr && !(Reach(*sensor) > Reach(*solid))) fail(o, "poison's sensor must be larger than its solid collider");
    }
    for (auto* ice : level.GetComponentsInChildren<IceLiquid>(true)) {
        const Platform::SceneObject& o = ice->GetSceneObject();
        if (o.GetComponent<Platform::Rigidbody2D>() == nullptr) fail(o, "frozen liquid needs its own body");
        const Platform::SceneObject* iceChild = nullptr;
        const Platform::SceneObject* waterChild = nullptr;
        // Only direct children are searched, by exact name; a deeper "ice" or "water" is not
        // found.
        for (const auto& ch : o.Children()) {
            if (ch->Name() == "ice") iceChild = ch.get();
            if (ch->Name() == "water") waterChild = ch.get();
        }
        if (iceChild == nullptr || !OnLayer(*iceChild, "IceLiquid")) fail(o, "frozen liquid needs an \"ice\" child on the layer \"IceLiquid\"");
        // The null test must come first, because the later conditions dereference the child. All
        // the conditions share one message, so a single line may stand for several faults of the
        // same child.
        if (waterChild == nullptr || !OnLayer(*waterChild, "Water") || waterChild->IsActiveSelf() || !waterChild->CompareTag("Water"))
            fail(o, "frozen liquid needs an inactive \"water\" child on the layer \"Water\", tagged \"Water\"");
    }

    // Walls and pins.
    std::function<void(const Platform::SceneObject&)> walls = [&](const Platform::SceneObject& s) {
        if (s.CompareTag("Wall")) {
            if (!OnLayer(s, "Wall")) fail(s, "a wall must be on the layer \"Wall\"");
            // The body is looked up through the ancestors, so a wall piece under a moving parent
            // is judged by that parent's body. With no body at all the wall passes, since a
            // collider without one behaves as static.
            auto* body = s.GetComponentInParent<Platform::Rigidbody2D>(true);
            // A moving platform is the one wall that moves: kinematic, driven by its `Dynamic`.
            const bool platform = body != nullptr && body->BodyType() == Platform::BodyType2D::Kinematic &&
                                  body->GetSceneObject().GetComponent<Dynamic>() != nullptr;
            // A kinematic body passes only if `Dynamic` sits on the same object as the body; a
            // dynamic body is refused with or without it.
            if (body != nullptr && body->BodyType() != Platform::BodyType2D::Static && !platform)
                fail(s, "a wall must be static, or a moving platform's kinematic body");
        }
        for (const auto& ch : s.Children()) walls(*ch);
    };
    walls(level);
    for (auto* pin : level.GetComponentsInChildren<NormalStick>(true)) {
        const Platform::SceneObject& o = pin->GetSceneObject();
        Platform::SpriteRenderer* body = pin->Stick();
        // The remaining pin rules all start from the stick's object, so without a stick they are
        // skipped.
        if (body == nullptr) continue;
        const Platform::SceneObject& moving = body->GetSceneObject();
        if (!Under(moving, o)) fail(o, "the pin's stick must lie under the pin");
        bool head = false, tap = false, solid = false;
        // Unlike OwnColliders, this walk does not stop at nested bodies: everything below the
        // stick is covered. The three flags outlive the recursion, so the solid collider, the head
        // and the tap part may sit on different objects.
        std::function<void(const Platform::SceneObject&)> walk = [&](const Platform::SceneObject& s) {
            for (auto* c : s.GetComponents<Platform::Collider2D>()) {
                if (c->IsTrigger()) continue;
                solid = true;
                if (!s.CompareTag("Stick") || !OnLayer(s, "Stick")) fail(s, "a pin's collider must be tagged \"Stick\" on the layer \"Stick\"");
            }
            if (s.GetComponent<NormalHeadStickHandle>() != nullptr) head = true;
            // The touch component and a collider must share one object to count. A trigger is
            // enough here, because the `continue` above skips triggers only for the tag and layer
            // rule.
            if (s.GetComponent<TouchableStickElement>() != nullptr && s.GetComponent<Platform::Collider2D>() != nullptr) tap = true;
            for (const auto& ch : s.Children()) walk(*ch);
        };
        walk(moving);
        if (!solid) fail(moving, "a pin needs a solid collider under its stick");
        if (!head) fail(moving, "a pin needs its head sensor under its stick");
        if (!tap) fail(moving, "a pin needs its tap collider under its stick");
    }

    ItemRules::Check(level, fail);

    // The layer the fish's ground falls to when it is attacked must not hold it up.
    auto* engine = Platform::Engine::Current();
    // This rule reads the collision table of the running physics world, not the level itself.
    // Without an engine or a physics module there is no table, and the rule is left out rather
    // than failed.
    if (auto* world = engine != nullptr ? engine->FindModule<Platform::PhysicsWorld2D>() : nullptr) {
        const int death = Platform::Layers::NameToLayerOf("Death");
        for (const char* name : {"Wall", "Stick"}) {
            const int l = Platform::Layers::NameToLayerOf(name);
            if (death >= 0 && l >= 0 && world->GetLayerCollision(death, l))
                fail(level, std::string("the layer \"Death\" must not collide with \"") + name + "\" (settings/Layers.json)");
        }
    }
    return out;
}

// Throws one error for the whole level, so an author sees all findings at once: two broken rules
// give "the level breaks 2 rule(s):" followed by two indented lines. With no findings it simply
// returns.
void LevelChecker::Check(const Platform::SceneObject& level, const std::string& file) {
    auto problems = Problems(level, file);
    if (problems.empty()) return;
    std::string text = "the level breaks " + std::to_string(problems.size()) + " rule(s):";
    for (const auto& p : problems) text += "\n  " + p;
    throw Platform::AssetError(text);
}

}  // namespace Quellbrook::Core
