/*
 * Turns a rock's contact into damage around it. A collision with a tag that sets it off goes
 * through Land and CheckCollision to DoExplode, which queries a circle and judges each hit by the
 * rock's speed and height. A bomb among the hits shatters the rock through DestroyRock.
 */
#include "game/level/RockItem.h"

#include "game/flow/Util.h"
#include "game/level/Enemy.h"
#include "game/level/ItemContacts.h"
#include "game/level/LevelSounds.h"
#include "game/level/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/TypeBuilder.h"

namespace Items = Quellbrook::Core::ItemContacts;

Platform::Vector2 RockItem::ExplosionCenter() const { return Items::CentreOf(coll2d.Get(), GetSceneObject()); }

void RockItem::OnStart() {
    if (Platform::SceneObject* fx = effect.Get()) fx->SetActive(false);
    if (!isRope) Items::EnsureBody(GetSceneObject(), 50.0f, true);
}

void RockItem::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    if (!Items::SetsOff(collision.OtherTag())) return;
    Items::Land(GetSceneObject(), isRope, ropeRock.Get(), 50.0f);
    CheckCollision(collision.OtherCollider());
}

void RockItem::CheckCollision(Platform::Collider2D*) { DoExplode(); }

void RockItem::DoExplode() {
    // The loop below walks the whole array and not a hit count, so entries left from an earlier
    // query would be judged again.
    Quellbrook::Common::Util::Clear(_cache);
    Platform::Physics2D::OverlapCircle(ExplosionCenter(), radius, _cache, explodeMaskLayer);
    auto* body = GetSceneObject().GetComponent<Platform::Rigidbody2D>();
    // Without a body the speed counts as 0 and height alone decides.
    const float speed = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
    const float y = GetTransform().Position().y;
    for (auto& r : _cache) {
        Platform::Collider2D* c = r.Get();
        if (c == nullptr) continue;
        Platform::SceneObject* o = &c->GetSceneObject();
        if (auto* enemy = Items::EnemyOf(o)) {
            // For an enemy, being higher at all is enough: a resting rock at y 2.5 kills one at
            // 2.0.
            if (speed > 1.0f || y > enemy->GetTransform().Position().y) enemy->Die();
        } else if (o->CompareTag("Bomb")) {
            DestroyRock();
        } else if (auto* fish = Items::FishOf(o)) {
            // A fish needs more than 1 unit of height between them, so the same resting rock at
            // 2.5 spares a fish at 2.0.
            if (speed > 1.0f || y - fish->GetTransform().Position().y > 1.0f) fish->Die();
        }
    }
}

void RockItem::DestroyRock() {
    Quellbrook::Core::LevelSounds::PlayAudioRock();
    Items::Shatter(GetSceneObject(), effect.Get());
}

void RockItem::Describe(Platform::TypeBuilder<RockItem>& t) {
    t.Field("radius", &RockItem::radius)
        .Field("coll2d", &RockItem::coll2d)
        .Field("effect", &RockItem::effect)
        .Field("ropeRock", &RockItem::ropeRock)
        .Field("explodeMaskLayer", &RockItem::explodeMaskLayer)
        .Field("isRope", &RockItem::isRope);
}

PLATFORM_REGISTER_TYPE(RockItem, "RockItem")
