/*
 * Turns a contact or a running switch into a blast: OnCollisionEnter2D or OnUpdate leads to
 * DoExplode, which queries the colliders in the radius and sorts them by what they belong to.
 * DestroyBomb is the separate step that plays the sound and shatters the object, and DoExplode may
 * reach it several times in one blast.
 */
#include "game/level/BombItem.h"

#include "game/flow/Util.h"
#include "game/level/Enemy.h"
#include "game/level/ItemContacts.h"
#include "game/level/LevelSounds.h"
#include "game/level/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/core/TypeBuilder.h"

namespace Items = Quellbrook::Core::ItemContacts;

Platform::Vector2 BombItem::ExplosionCenter() const { return Items::CentreOf(coll2d.Get(), GetSceneObject()); }

void BombItem::OnStart() {
    if (Platform::SceneObject* fx = effect.Get()) fx->SetActive(false);
    if (!isRope) Items::EnsureBody(GetSceneObject(), 50.0f, false);
}

void BombItem::OnUpdate() {
    if (isTime && isStartExplode_) DoExplode();
}

void BombItem::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    if (!Items::SetsOff(collision.OtherTag())) return;
    // The landing bomb is light on purpose: a freed bomb is meant to be knocked about.
    Items::Land(GetSceneObject(), isRope, ropeBomb.Get(), 5.0f);
    // A timed bomb still lands above, but contact does not set it off.
    if (!isTime) CheckCollision(collision.OtherCollider());
}

void BombItem::CheckCollision(Platform::Collider2D*) { DoExplode(); }

void BombItem::DoExplode() {
    // Cleared first so that hits left from an earlier blast cannot be handled again; the buffer
    // holds at most 16 colliders.
    Quellbrook::Common::Util::Clear(_cache);
    Platform::Physics2D::OverlapCircle(ExplosionCenter(), radius, _cache, explodeMaskLayer);
    for (auto& r : _cache) {
        Platform::Collider2D* c = r.Get();
        if (c == nullptr) continue;
        Platform::SceneObject* o = &c->GetSceneObject();
        if (auto* enemy = Items::EnemyOf(o)) {
            // Runs once per hit: a timed bomb that reaches two enemy colliders calls DestroyBomb
            // twice here and once more after the loop.
            DestroyBomb();
            enemy->DieFire();
        } else if (auto* fish = Items::FishOf(o)) {
            DestroyBomb();
            fish->DieFire();
        } else if (o->CompareTag("Bomb")) {
            auto* other = o->GetComponentInParent<BombItem>(true);
            // The bomb's own collider can be among the hits, so it is left out. The other bomb is
            // only broken, without DoExplode, so blasts do not chain.
            if (other != nullptr && other != this) {
                DestroyBomb();
                other->DestroyBomb();
            }
        } else if (o->CompareTag("Rock") || o->CompareTag("Fire")) {
            DestroyBomb();
        }
    }
    // A contact bomb that found none of the targets above stays whole; a timed one breaks
    // regardless.
    if (isTime) DestroyBomb();
}

void BombItem::DestroyBomb() {
    Quellbrook::Core::LevelSounds::PlayAudioBomb();
    Items::Shatter(GetSceneObject(), effect.Get());
}

void BombItem::Describe(Platform::TypeBuilder<BombItem>& t) {
    t.Field("radius", &BombItem::radius)
        .Field("coll2d", &BombItem::coll2d)
        .Field("explodeMaskLayer", &BombItem::explodeMaskLayer)
        .Field("ropeBomb", &BombItem::ropeBomb)
        .Field("effect", &BombItem::effect)
        .Field("isRope", &BombItem::isRope)
        .Field("isTime", &BombItem::isTime);
}

PLATFORM_REGISTER_TYPE(BombItem, "BombItem")
