/*
 * Sends a tagged body through to the paired port. A trigger entry is filtered by tag and then by
 * the body's ITeleport flag. Tweens then pull the body in and shrink it, and the callback at the
 * end of the shrink places it at port2 and grows it back.
 */
#include "game/level/Port.h"

#include "game/level/ITeleport.h"
#include "game/level/LevelSounds.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

namespace {

bool Teleports(const Platform::Collision2D& other) {
    for (const char* tag : {"Player", "Enemy", "Bomb", "Rock", "Ice"})
        if (other.CompareOtherTag(tag)) return true;
    return false;
}

}  // namespace

ITeleport* Port::TeleportOf(const Platform::SceneObject& o) {
    // ITeleport is not a Component, so the components are walked and cross-cast; the first match
    // wins.
    for (Platform::Component* c : o.GetComponents<Platform::Component>())
        if (auto* t = dynamic_cast<ITeleport*>(c)) return t;
    return nullptr;
}

void Port::OnTriggerEnter2D(const Platform::Collision2D& other) {
    Platform::SceneObject* o = other.OtherObject();
    if (o == nullptr || !Teleports(other)) return;
    const Platform::Vector3 entry = o->GetTransform().LocalScale();
    localScaleTaget = entry;
    ITeleport* t = TeleportOf(*o);
    if (t == nullptr || t->HasTeleport()) return;
    // Set before the tweens start, so a later trigger entry is turned away above while the flag
    // holds.
    t->SetHasTeleport(true);

    Platform::Transform& body = o->GetTransform();
    // The 0.2 s pull ends before the 0.25 s shrink, so it no longer steers the body when the
    // callback moves it.
    Platform::Tweens::Move(body, GetTransform().Position(), 0.2f);
    Quellbrook::Core::LevelSounds::PlayAudioTeleport();
    // Each body comes back at the scale it entered with, not at that of whoever came last.
    Platform::Tweens::ScaleLocal(body, Platform::Vector3{0.0f, 0.0f, 0.0f}, 0.25f)
        .OnComplete([moved = Platform::Ref<Platform::SceneObject>(o), exit = port2, entry] {
            // Resolved only now, since either object may have gone during the shrink.
            Platform::SceneObject* m = moved.Get();
            Platform::SceneObject* to = exit.Get();
            if (m == nullptr || to == nullptr) return;
            m->GetTransform().SetPosition(to->GetTransform().Position());
            Platform::Tweens::ScaleLocal(m->GetTransform(), entry, 0.25f);
        });
}

void Port::Describe(Platform::TypeBuilder<Port>& t) { t.Field("port2", &Port::port2); }

PLATFORM_REGISTER_TYPE(Port, "Port")
