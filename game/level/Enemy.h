#pragma once
// An enemy: every frame it looks along a horizontal strip for a target, attacks it when it is
// close enough or walks to it while it stands on something, and is worn down by lava, poison
// and frozen liquid in strips of its own. Without a target it may patrol around its start.
#include <array>
#include <string>

#include "game/level/EUnitState.h"
#include "game/level/IEnemy.h"
#include "game/level/ITeleport.h"
#include "game/level/Unit.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class Collider2D;
class Rigidbody2D;
class SceneObject;
class SkeletonAnimation;
}  // namespace Platform

namespace Kestrelvane::Common {
class SkeletonHandle;
}

namespace Quellbrook::Unit {

class Enemy : public Core::Unit, public IEnemy, public ITeleport, public Platform::ICollisionHandler2D {
public:
    static constexpr int CacheSize = 8;

    void DarknessRise() override { unitState = EUnitState::Normal; }
    void LightReturn() override {}
    void Attack() override;
    void BeingAttack() override;
    void Die() override;
    void DieFire();
    void DiePoison();
    void DieIce();
    // Red for `time` seconds, then white again.
    void FlatRed(float time);

    EEnemyType Type() const override { return enemyType; }
    void SetHasTeleport(bool value) override { hasTeleport_ = value; }
    bool HasTeleport() const override { return hasTeleport_; }

    EUnitState UnitState() const { return unitState; }
    Core::Unit* Target() const { return target.Get(); }
    int HealthFire() const { return healthFire; }
    int HealthPoison() const { return healthPoison; }
    int HealthIce() const { return healthIce; }
    bool IsMove() const { return isMove; }
    bool Patrols() const { return moveDefaut; }
    Platform::Rigidbody2D* Body() const { return rigid2D.Get(); }
    Platform::SkeletonAnimation* Skeleton() const { return ske.Get(); }
    Platform::SceneObject* EffectFire() const { return effectFire.Get(); }
    std::uint32_t LayerTarget() const { return layerTarget; }
    std::uint32_t LayerBlock() const { return layerBlock; }

    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override { Touch(collision, true); }
    void OnCollisionStay2D(const Platform::Collision2D& collision) override { Touch(collision, true); }
    void OnCollisionExit2D(const Platform::Collision2D& collision) override { Touch(collision, false); }
    void CheckAuthored() const override;

    static void Describe(Platform::TypeBuilder<Enemy>& t);

private:
    void Move();
    void MoveDefaut();
    void Flip();
    void Face(bool right);
    void FindTarget();
    void DieWith(const std::string& animation, bool removed);
    void PlayAnimation(const std::string& name, bool loop);
    void Touch(const Platform::Collision2D& collision, bool touching);

    // Authored.
    /// Walking speed while chasing, units per second; patrol uses half of it.
    float moveSpeed = 1.0f;
    /// Horizontal distance to the target at which it attacks, units.
    float attackRange = 1.0f;
    /// Length of the horizontal target strip, units.
    float rangeMove = 2.0f;
    /// Half-width of the patrol span around the start position, units.
    float rangePosition = 0.0f;
    /// Length of the lava and water strips, units; half of it for frozen liquid.
    float rangeDie = 1.0f;
    /// Length of the poison strip, units (it lies 0.5 above the enemy).
    float rangePoinson = 0.1f;
    /// Patrols while no target has been seen.
    bool moveDefaut = false;
    Platform::Ref<Kestrelvane::Common::SkeletonHandle> skeletonHandle;
    Platform::Ref<Platform::Rigidbody2D> rigid2D;
    EEnemyType enemyType = EEnemyType::Crab;
    /// Layers of targets, lava, poison, frozen liquid, water and of what blocks its sight.
    Platform::LayerMask layerTarget, layerFire, layerPoison, layerIce, layerWater, layerBlock;
    std::string idle = "idle", move = "move", die = "die", dieFire = "dieFire", dieIce = "dieIce",
                diePoison = "diePoison", attack = "attack";
    /// Water particles it bears before it is drawn submerged.
    int waterIndex = 5;
    Platform::Ref<Platform::SceneObject> effectFire;

    // Run-time state.
    Platform::Ref<Core::Unit> target;
    EUnitState unitState = EUnitState::Normal;
    int healthFire = 3, healthPoison = 3, healthIce = 3;
    Platform::Ref<Platform::Collider2D> _colliderTarget;
    using Cache = std::array<Platform::Ref<Platform::Collider2D>, CacheSize>;
    Cache _cacheCollider, _cacheFireCollider, _cachePoisonCollider, _cacheIceCollider, _cacheWaterCollider;
    // Room for the enemy's own colliders besides the eight it keeps.
    std::array<Platform::Ref<Platform::Collider2D>, CacheSize * 2> _queryScratch;
    bool isMove = false;
    float leftLimit = 0.0f, rightLimit = 0.0f;
    bool left = false;
    float localScaleX = 1.0f;
    Platform::Ref<Platform::SkeletonAnimation> ske;
    bool hasTeleport_ = false;
};

}  // namespace Quellbrook::Unit
