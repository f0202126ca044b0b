/*
 * Locks the rotation of a platform's body while the ice is there and frees it on the first contact
 * with a rock, a bomb or lava. OnStart finds and locks the body, and OnCollisionEnter2D unlocks it
 * before choosing Break or Thaw. Both of these end by destroying the ice object, Break after half
 * a second and Thaw when its fade is over.
 */
#include "game/level/IcePlatform.h"

#include "game/level/BombItem.h"
#include "game/level/ItemContacts.h"
#include "game/level/LevelSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/TypeBuilder.h"

using Quellbrook::Core::LevelSounds;

void IcePlatform::OnStart() {
    if (Platform::SceneObject* fx = effectBreak.Get()) fx->SetActive(false);
    if (Platform::SceneObject* fx = effectFire.Get()) fx->SetActive(false);
    Platform::SceneObject* plat = rotationPlatform.Get();
    // The authored platform only decides whether a body is looked for; the one that gets locked is
    // found from the ice object up through its parents. Without it, rbRotationPlat stays empty and
    // the ice can still break or thaw.
    if (plat != nullptr && plat->GetComponent<Platform::Rigidbody2D>() != nullptr) {
        rbRotationPlat = GetSceneObject().GetComponentInParent<Platform::Rigidbody2D>(true);
        if (auto* body = rbRotationPlat.Get()) body->SetFixedRotation(true);
    }
}

void IcePlatform::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    const bool rock = collision.CompareOtherTag("Rock");
    const bool bomb = collision.CompareOtherTag("Bomb");
    const bool fire = collision.CompareOtherTag("Fire");
    if (!rock && !bomb && !fire) return;
    if (auto* body = rbRotationPlat.Get()) body->SetFixedRotation(false);
    if (rock || bomb) {
        Break();
        // The bomb is looked up through the parents because the touched object may be a child of
        // the one that carries BombItem.
        if (Platform::SceneObject* o = collision.OtherObject(); bomb && o != nullptr)
            if (auto* b = o->GetComponentInParent<BombItem>(true)) b->DestroyBomb();
    } else {
        Thaw();
    }
}

void IcePlatform::Break() {
    // The ice vanishes and stops colliding at once, while the object itself lives on for the half
    // second until Destroy takes effect.
    GetSceneObject().SetActive(false);
    LevelSounds::PlayAudioIceBreak();
    if (Platform::SceneObject* fx = effectBreak.Get()) fx->SetActive(true);
    Platform::Destroy(&GetSceneObject(), 0.5f);
}

void IcePlatform::Thaw() {
    LevelSounds::PlayAudioLavaCollision();
    if (Platform::SceneObject* fx = effectFire.Get()) fx->SetActive(true);
    LevelSounds::PlayAudioWaterLava();
    // The object stays active during the one-second fade, so a rock or a bomb can still break it.
    // Without a sprite the same second passes before it is destroyed.
    Quellbrook::Core::ItemContacts::FadeSprite(GetSceneObject().GetComponent<Platform::SpriteRenderer>(), 0.0f, 1.0f,
                                               [self = Platform::Ref<Platform::SceneObject>(&GetSceneObject())] {
                                                   Platform::Destroy(self.Get());
                                               });
}

void IcePlatform::Describe(Platform::TypeBuilder<IcePlatform>& t) {
    t.Field("rotationPlatform", &IcePlatform::rotationPlatform)
        .Field("effectFire", &IcePlatform::effectFire)
        .Field("effectBreak", &IcePlatform::effectBreak);
}

PLATFORM_REGISTER_TYPE(IcePlatform, "IcePlatform")
