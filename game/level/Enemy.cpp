/*
 * Drives an enemy from one update: it looks for a target, gathers nearby hazards into buffers,
 * then attacks or chases, takes hazard damage, and patrols if it still may. unitState is the gate
 * shared by all of this, since the update runs only in Normal and Move, and Attack and the deaths
 * move it out of those. The hazard deaths go through DieWith, while BeingAttack handles a death by
 * another unit's hit. Delayed callbacks hold Refs, so they do nothing once their object is gone.
 */
#include "game/level/Enemy.h"

#include <cmath>
#include <vector>

#include "game/flow/Util.h"
#include "game/level/LevelMap.h"
#include "game/level/LevelSounds.h"
#include "kits/common/SkeletonHandle.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Timers.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Unit {

namespace {

Platform::Vector2 Flat(Platform::Vector3 v) { return {v.x, v.y}; }

// Whether `c` belongs to the enemy's own object or one of its children.
bool IsOwn(const Platform::Collider2D& c, const Platform::SceneObject& self) {
    // Climbs from the collider to the root, so a collider on a nested child counts as the enemy's
    // own too.
    for (const Platform::SceneObject* p = &c.GetSceneObject(); p != nullptr; p = p->Parent())
        if (p == &self) return true;
    return false;
}

}  // namespace

void Enemy::OnStart() {
    if (auto* handle = skeletonHandle.Get()) ske = handle->Skeleton();
    PlayAnimation(idle, true);
    const Platform::Vector3 p = GetTransform().Position();
    // The patrol span is fixed around the starting point: starting at x 3 with rangePosition 2
    // gives limits 1 and 5.
    leftLimit = p.x - rangePosition;
    rightLimit = p.x + rangePosition;
    // Kept once, with its sign, because Face overwrites the live scale; reading it back later
    // could return an already mirrored value.
    localScaleX = GetTransform().LocalScale().x;
    if (Platform::SceneObject* fx = effectFire.Get()) fx->SetActive(false);
}

void Enemy::FindTarget() {
    // Its own colliders are never targets and take no place among the eight it keeps, even
    // when its own layer is among the target layers.
    Common::Util::Clear(_queryScratch);
    Common::Util::Clear(_cacheCollider);
    const Platform::Vector2 p = Flat(GetTransform().Position());
    // Turned by 90 degrees, the box lies on its side, so rangeMove is its horizontal length: a
    // value of 6 reaches 3 units to each side.
    Platform::Physics2D::OverlapBox(p, {0.5f, rangeMove}, 90.0f, _queryScratch, layerTarget);
    size_t k = 0;
    for (auto& r : _queryScratch) {
        Platform::Collider2D* c = r.Get();
        if (c == nullptr || IsOwn(*c, GetSceneObject())) continue;
        // Packs the foreign hits to the front and drops those that no longer fit.
        if (k < _cacheCollider.size()) _cacheCollider[k++] = c;
    }
    // The nearest by horizontal distance, strictly under 100 units, the first of equals.
    const float x0 = GetTransform().Position().x;
    float best = 100.0f;
    Platform::Collider2D* found = nullptr;
    for (auto& r : _cacheCollider) {
        Platform::Collider2D* c = r.Get();
        if (c == nullptr) continue;
        const float d = std::fabs(x0 - c->GetTransform().Position().x);
        if (d < best) {
            best = d;
            found = c;
        }
    }
    _colliderTarget = found;
    // With nothing in reach the target is forgotten at once, so the chase below does not run this
    // frame.
    if (found == nullptr) {
        target = nullptr;
        return;
    }
    // The current target is kept when the found collider sits directly under it, which saves the
    // search up the hierarchy.
    Core::Unit* current = target.Get();
    const Platform::Transform* parent = found->GetTransform().Parent();
    if (current == nullptr || &current->GetTransform() != parent)
        target = found->GetSceneObject().GetComponentInParent<Core::Unit>();
}

void Enemy::OnUpdate() {
    // An enemy that is attacking or dead skips everything below, hazards included.
    if (unitState != EUnitState::Normal && unitState != EUnitState::Move) return;
    Common::Util::Clear(_cacheFireCollider);
    Common::Util::Clear(_cachePoisonCollider);
    Common::Util::Clear(_cacheIceCollider);
    Common::Util::Clear(_cacheWaterCollider);

    const Platform::Vector2 p = Flat(GetTransform().Position());
    FindTarget();
    Platform::Physics2D::OverlapBox(p, {0.5f, rangeDie}, 90.0f, _cacheFireCollider, layerFire);
    // The poison strip is centred half a unit above the enemy's position, unlike the other three.
    Platform::Physics2D::OverlapBox(p + Platform::Vector2{0.0f, 0.5f}, {0.5f, rangePoinson}, 90.0f, _cachePoisonCollider, layerPoison);
    // The ice strip is half as long as the fire strip: with rangeDie 2 it is 1 unit long.
    Platform::Physics2D::OverlapBox(p, {0.5f, rangeDie * 0.5f}, 90.0f, _cacheIceCollider, layerIce);
    Platform::Physics2D::OverlapBox(p, {0.5f, rangeDie}, 90.0f, _cacheWaterCollider, layerWater);

    if (Core::Unit* t = target.Get()) {
        // Seeing a target ends the patrol, and nothing in this update turns it back on when the
        // target is lost.
        moveDefaut = false;
        const Platform::Vector2 tp = Flat(t->GetTransform().Position());
        Platform::Vector2 dir = tp - p;
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // When both positions coincide the length is 0, and the direction stays zero rather than
        // being divided by it.
        if (len > 0.0f) dir = {dir.x / len, dir.y / len};
        // A block on the ray leaves the enemy idle, and the return also skips the hazard checks
        // below for this frame.
        if (Platform::Physics2D::Raycast(p, dir, 100.0f, layerBlock)) {
            PlayAnimation(idle, true);
            return;
        }
        // Attack looks at horizontal distance alone, while a chase also needs isMove and a height
        // difference of at most 1. With attackRange 1.5, a target 1.2 away is attacked; one 4 away
        // is chased at height difference 0.5 but not at 2.
        if (std::fabs(tp.x - p.x) <= attackRange) {
            Attack();
        } else if (isMove && std::fabs(tp.y - p.y) <= 1.0f) {
            Move();
        }
    }

    // Lava.
    if (healthFire >= 1) {
        for (auto& r : _cacheFireCollider) {
            Platform::Collider2D* c = r.Get();
            if (c == nullptr) continue;
            // Switching the particle off uses it up, so it counts once. With healthFire 2 and
            // three particles in the strip, two are used and the third stays active.
            c->GetSceneObject().SetActive(false);
            --healthFire;
            FlatRed(0.1f);
            if (healthFire <= 0) {
                Core::LevelSounds::PlayAudioLavaCollision();
                if (Platform::SceneObject* fx = effectFire.Get()) fx->SetActive(true);
                // Death follows 0.3 seconds after the last hit. Until then healthFire is already
                // below 1, so the outer test keeps this from being scheduled again.
                Platform::Tweens::Delay(0.3f, [self = Platform::Ref<Enemy>(this)] {
                    if (Enemy* e = self.Get()) {
                        e->FlatRed(0.5f);
                        e->DieFire();
                    }
                });
                break;
            }
        }
    }

    // Water tint.
    int water = 0;
    // Counts the water colliders now in the strip; the tint needs strictly more than waterIndex.
    // With waterIndex 3, three leave the skeleton opaque and four make it 0.75.
    for (auto& r : _cacheWaterCollider) water += r.Get() != nullptr ? 1 : 0;
    if (Platform::SkeletonAnimation* s = ske.Get()) s->Skeleton().SetAlpha(water > waterIndex ? 0.75f : 1.0f);

    // Poison: particles are not used up, so one lingering in the strip counts every frame.
    if (enemyType != EEnemyType::Snake && healthPoison >= 1) {
        for (auto& r : _cachePoisonCollider) {
            if (r.Get() == nullptr) continue;
            // With healthPoison 3 and two particles staying in the strip, the first frame leaves 1
            // and the next frame's first particle kills.
            if (--healthPoison > 0) continue;
            // Takes the first collider still present, which need not be the one that brought the
            // count to zero.
            for (auto& first : _cachePoisonCollider) {
                Platform::Collider2D* c = first.Get();
                if (c == nullptr) continue;
                // The poison body is the particle's parent; a particle lying straight under
                // the level (or above it) has no body of its own to take away.
                Platform::SceneObject* body = c->GetSceneObject().Parent();
                if (body != nullptr && body->GetComponentInParent<Core::LevelMap>() != nullptr &&
                    body->GetComponent<Core::LevelMap>() == nullptr)
                    Platform::Destroy(body, 0.75f);
                break;
            }
            DiePoison();
            break;
        }
    }

    // Frozen liquid, which an ice fish does not feel (its particles stay).
    if (enemyType != EEnemyType::IceFish && healthIce >= 1) {
        for (auto& r : _cacheIceCollider) {
            Platform::Collider2D* c = r.Get();
            if (c == nullptr) continue;
            --healthIce;
            c->GetSceneObject().SetActive(false);
            if (healthIce <= 0) {
                // If poison has already killed the enemy in this frame, DieWith ignores this call
                // and the first death stands.
                DieIce();
                break;
            }
        }
    }

    // Last on purpose of order: a target seen or a death above has cleared moveDefaut, so the walk
    // animation does not replace the one just chosen.
    if (moveDefaut) MoveDefaut();
}

void Enemy::Attack() {
    if (unitState == EUnitState::Attack) return;
    Flip();
    if (auto* body = rigid2D.Get()) body->SetVelocity({0.0f, 0.0f});
    PlayAnimation(attack, false);
    Core::LevelSounds::PlayAudioEnemyAttack();
    unitState = EUnitState::Attack;
    // Captures the target as it is now, so the blow lands on that unit even if this enemy picks
    // another or is gone within 0.275 seconds.
    Platform::Timers::After(0.275f, [t = target] {
        if (Core::Unit* u = t.Get()) u->BeingAttack();
    });
    // Only the animation returns to idle here; unitState is left as it is.
    Platform::Timers::After(0.75f, [self = Platform::Ref<Enemy>(this)] {
        if (Enemy* e = self.Get()) e->PlayAnimation(e->idle, true);
    });
}

// Unlike the deaths below, this one does not schedule the object's removal: the body is stopped,
// set upright and kept from turning, then OnDeathEvent is called.
void Enemy::BeingAttack() {
    if (unitState == EUnitState::Die) return;
    moveDefaut = false;
    unitState = EUnitState::Die;
    PlayAnimation(die, false);
    if (auto* body = rigid2D.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetFixedRotation(true);
    }
    GetTransform().SetRotation(Platform::Quaternion::Identity());
    OnDeathEvent();
}

void Enemy::DieWith(const std::string& animation, bool removed) {
    // Cleared before the guard, so the patrol ends even when the enemy is already dead.
    moveDefaut = false;
    if (unitState == EUnitState::Die) return;
    Core::LevelSounds::PlayAudioEnemyDie();
    PlayAnimation(animation, false);
    unitState = EUnitState::Die;
    // The delay leaves the object in place for 1.25 seconds while the death animation plays.
    if (removed) Platform::Destroy(&GetSceneObject(), 1.25f);
}

void Enemy::Die() { DieWith(die, true); }
void Enemy::DieFire() { DieWith(dieFire, true); }
void Enemy::DiePoison() { DieWith(diePoison, true); }
// A frozen enemy is not removed and stays in the scene.
void Enemy::DieIce() { DieWith(dieIce, false); }

void Enemy::Move() {
    Core::Unit* t = target.Get();
    if (t == nullptr) return;
    unitState = EUnitState::Move;
    Flip();
    const bool right = GetTransform().Position().x < t->GetTransform().Position().x;
    // Replaces the whole velocity, so vertical speed becomes zero too; equal x positions count as
    // left.
    if (auto* body = rigid2D.Get()) body->SetVelocity({right ? moveSpeed : -moveSpeed, 0.0f});
    PlayAnimation(move, true);
}

void Enemy::Flip() {
    if (Core::Unit* t = target.Get()) Face(GetTransform().Position().x < t->GetTransform().Position().x);
}

void Enemy::Face(bool right) {
    const Platform::Vector3 s = GetTransform().LocalScale();
    // The authored scale faces left and its negative faces right: with localScaleX 0.8, facing
    // right gives -0.8.
    GetTransform().SetLocalScale({right ? -localScaleX : localScaleX, s.y, 0.0f});
}

void Enemy::MoveDefaut() {
    Platform::Vector3 p = GetTransform().Position();
    // The flag means the left limit was passed, so it makes the enemy walk right. With limits 1
    // and 5, x 0.9 sets it, and it holds until x exceeds 5, where it is cleared and the walk turns
    // left.
    if (p.x < leftLimit) left = true;
    bool walkLeft = !left;
    if (p.x > rightLimit) {
        left = false;
        walkLeft = true;
    }
    // Patrol runs at half of moveSpeed: speed 2 over a 0.02 second frame moves 0.02 units.
    const float step = moveSpeed * Platform::Time::Delta() * 0.5f;
    GetTransform().SetPosition({walkLeft ? p.x - step : p.x + step, p.y, 0.0f});
    Face(!walkLeft);
    PlayAnimation(move, true);
}

void Enemy::FlatRed(float time) { TintRed(ske.Get(), time); }

void Enemy::Touch(const Platform::Collision2D& collision, bool touching) {
    // Other tags leave isMove unchanged; OnUpdate needs it set before it chases.
    if (collision.CompareOtherTag("Wall") || collision.CompareOtherTag("Stick") || collision.CompareOtherTag("Ice"))
        isMove = touching;
}

void Enemy::PlayAnimation(const std::string& name, bool loop) { PlayOn(skeletonHandle.Get(), name, loop); }

void Enemy::CheckAuthored() const {
    // Both references are demanded up front, while the others, such as effectFire, may be absent
    // and are tested where they are used.
    if (!rigid2D.IsSet()) throw Platform::AssetError("an enemy needs its rigid2D");
    if (!skeletonHandle.IsSet()) throw Platform::AssetError("an enemy needs its skeletonHandle");
}

void Enemy::Describe(Platform::TypeBuilder<Enemy>& t) {
    t.Include<Core::Unit>()
        .Field("moveSpeed", &Enemy::moveSpeed)
        .Field("attackRange", &Enemy::attackRange)
        .Field("rangeMove", &Enemy::rangeMove)
        .Field("rangePosition", &Enemy::rangePosition)
        .Field("rangeDie", &Enemy::rangeDie)
        .Field("rangePoinson", &Enemy::rangePoinson)
        .Field("moveDefaut", &Enemy::moveDefaut)
        .Field("skeletonHandle", &Enemy::skeletonHandle)
        .Field("rigid2D", &Enemy::rigid2D)
        .Field("enemyType", &Enemy::enemyType)
        .Field("layerTarget", &Enemy::layerTarget)
        .Field("layerFire", &Enemy::layerFire)
        .Field("layerPoison", &Enemy::layerPoison)
        .Field("layerIce", &Enemy::layerIce)
        .Field("layerWater", &Enemy::layerWater)
        .Field("layerBlock", &Enemy::layerBlock)
        .Field("idle", &Enemy::idle)
        .Field("move", &Enemy::move)
        .Field("die", &Enemy::die)
        .Field("dieFire", &Enemy::dieFire)
        .Field("dieIce", &Enemy::dieIce)
        .Field("diePoison", &Enemy::diePoison)
        .Field("attack", &Enemy::attack)
        .Field("waterIndex", &Enemy::waterIndex)
        .Field("effectFire", &Enemy::effectFire);
}

PLATFORM_REGISTER_TYPE(Enemy, "Quellbrook.Unit.Enemy")

}  // namespace Quellbrook::Unit
