/*
 * Helpers that the level's items call with their own scene object or with the one they touched;
 * none of them keeps state between calls. One group goes from a tagged contact to the unit it
 * belongs to. The others give an item a body, break it, or fade its sprite and report back through
 * a callback.
 */
#include "game/level/ItemContacts.h"

#include "game/level/Enemy.h"
#include "game/level/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::Core::ItemContacts {

::Quellbrook::Unit::Player* FishOf(Platform::SceneObject* o) {
    // The tag must be on the touched object itself, while the Player component may sit on a
    // parent. An untagged child of the fish therefore gives null.
    if (o == nullptr || !o->CompareTag("Player")) return nullptr;
    return o->GetComponentInParent<::Quellbrook::Unit::Player>(true);
}

::Quellbrook::Unit::Enemy* EnemyOf(Platform::SceneObject* o) {
    if (o == nullptr || !o->CompareTag("Enemy")) return nullptr;
    return o->GetComponentInParent<::Quellbrook::Unit::Enemy>(true);
}

void KillUnit(Platform::SceneObject* o) {
    if (::Quellbrook::Unit::Player* fish = FishOf(o)) fish->Die();
    if (::Quellbrook::Unit::Enemy* enemy = EnemyOf(o)) enemy->Die();
}

Platform::Vector2 CentreOf(const Platform::Collider2D* c, const Platform::SceneObject& self) {
    // Bounds from x 1 to x 4 give a centre at 2.5. Without shapes there are no bounds to use, so
    // the object's position stands in.
    if (c != nullptr && c->HasShapes()) {
        const auto b = c->GetBounds();
        return {(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f};
    }
    const Platform::Vector3 p = self.GetTransform().Position();
    return {p.x, p.y};
}

void EnsureBody(Platform::SceneObject& self, float mass, bool continuous) {
    // A body that is already there keeps its own mass and collision mode; the arguments count only
    // for a new one.
    if (self.GetComponent<Platform::Rigidbody2D>() != nullptr) return;
    auto* body = self.AddComponent<Platform::Rigidbody2D>();
    body->SetMass(mass);
    if (continuous) body->SetContinuous(true);
}

void Land(Platform::SceneObject& self, bool isRope, Platform::SceneObject* parent, float mass) {
    // Moved under the parent only when it hung from a rope; the body is ensured in both cases.
    if (isRope && parent != nullptr) self.GetTransform().SetParent(&parent->GetTransform(), true);
    EnsureBody(self, mass, false);
}

void Shatter(Platform::SceneObject& self, Platform::SceneObject* effect) {
    if (effect != nullptr) effect->SetActive(true);
    // Only the sprite is hidden and the object stays active, so an effect placed under it can show
    // until the object is destroyed.
    if (auto* sprite = self.GetComponent<Platform::SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* body = self.GetComponent<Platform::Rigidbody2D>()) body->SetFixedRotation(true);
    Platform::Destroy(&self, 0.5f);
}

// Any tag not named here sets the item off, including the tags of units and of lava.
bool SetsOff(const std::string& tag) { return tag != "Rope" && tag != "Wall" && tag != "Water"; }

void FadeSprite(Platform::SpriteRenderer* sprite, float alpha, float seconds, std::function<void()> done) {
    if (sprite == nullptr) {
        // Callers do their clean-up in `done`, so it must run even when there is nothing to fade.
        Platform::Tweens::Delay(seconds, std::move(done));
        return;
    }
    Platform::Ref<Platform::SpriteRenderer> s(sprite);
    // The fade starts from the sprite's present alpha: from 1 to 0.6 in 0.5 s it passes 0.8 after
    // 0.25 s. Both functions go through the Ref because the sprite can be destroyed while the fade
    // runs.
    Platform::Tweens::To([s] { return s.Get() != nullptr ? s.Get()->color.a : 0.0f; },
                         [s](float a) {
                             if (auto* r = s.Get()) r->color.a = a;
                         },
                         alpha, seconds)
        .SetEase(Platform::Ease::Linear)
        .SetTarget(sprite)
        .OnComplete(std::move(done));
}

}  // namespace Quellbrook::Core::ItemContacts
