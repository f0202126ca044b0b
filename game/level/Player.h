/*
 * Declares the player unit and the interface through which it looks for colliders, so its
 * decisions can be run without a physics world. OnStart sets the skin and idle animation,
 * DarknessRise loads the lava health, and OnUpdate turns the probe buffers into counts that lead
 * to a death or to OnWinEvent. Authored references and animation names are kept apart from the
 * run-time state, whose counters the getters report.
 */
#pragma once
// The fish: while the game is in play it probes the liquid particles around it, one query
// per liquid layer, and from those counts alone decides the level: enough water and a
// short rest win; poison, frozen liquid or lava kill.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/level/EUnitState.h"
#include "game/level/ITeleport.h"
#include "game/level/PlayerSetting.h"
#include "game/level/Unit.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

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

// The fish's four liquid queries, as the physics world answers them. Tests put their own
// answers in place.
class IPlayerProbes {
public:
    virtual ~IPlayerProbes() = default;
    // An implementation has to write what it finds into `out`, since Player ignores the returned
    // number and counts the filled entries itself.
    virtual int Circle(Platform::Vector2 centre, float radius, std::uint32_t layers,
                       std::span<Platform::Ref<Platform::Collider2D>> out) = 0;
    // The angle is in degrees; Player passes 90 for the lava box.
    virtual int Box(Platform::Vector2 centre, Platform::Vector2 size, float angle, std::uint32_t layers,
                    std::span<Platform::Ref<Platform::Collider2D>> out) = 0;
};

class Player : public Core::Unit, public ITeleport {
public:
    void DarknessRise() override;
    void LightReturn() override {}
    void Attack() override {}
    void BeingAttack() override;
    void Die() override;
    void DiePoison();
    void DieIce();
    void DieFire();
    void SetSkin(const std::string& skin);
    // Red for `time` seconds; the first delay to end restores white.
    void FlatRed(float time);

    void SetHasTeleport(bool value) override { hasTeleport_ = value; }
    bool HasTeleport() const override { return hasTeleport_; }

    // Raised when the rest timer runs out; UnitState already reports Win by then.
    Platform::Event<> OnWinEvent;

    EUnitState UnitState() const { return unitState; }
    int HealthFire() const { return healthFire; }
    bool IsCanWin() const { return isCanWin; }
    float DelayTimeWin() const { return delayTimeWin; }
    int TempCountWater() const { return _tempCountWater; }
    int TempCountPoison() const { return _tempCountPoison; }
    int TempCountIce() const { return _tempCountIce; }
    PlayerSetting* Setting() const { return playerSetting.Get(); }
    Platform::Collider2D* GroundCollider() const { return groundCollider.Get(); }
    Platform::Rigidbody2D* Body() const { return rigid2D.Get(); }
    Platform::SkeletonAnimation* Skeleton() const { return skePlayer.Get(); }
    Platform::SceneObject* EffectFire() const { return effectFire.Get(); }
    // Passing null makes the next active update fall back to the physics world.
    void SetProbes(std::shared_ptr<IPlayerProbes> probes) { probes_ = std::move(probes); }

    void OnStart() override;
    void OnUpdate() override;
    void CheckAuthored() const override;

    static void Describe(Platform::TypeBuilder<Player>& t);

private:
    void PlayAnimation(const std::string& name, bool loop);
    void DieWith(const std::string& animation, bool ice);

    // Authored.
    Platform::Ref<Platform::SkeletonAnimation> skePlayer;
    Platform::Ref<Kestrelvane::Common::SkeletonHandle> skeletonHandle;
    Platform::Ref<Platform::Rigidbody2D> rigid2D;
    Platform::Ref<Platform::Collider2D> groundCollider;
    Platform::Ref<PlayerSetting> playerSetting;
    std::string idle = "idle";
    std::string die = "die";
    std::string dieFire = "dieFire";
    // The spelling is shared with the field name registered in Describe, so authored data depends
    // on it.
    std::string diePosion = "diePosion";
    std::string dieIce = "dieIce";
    std::string win = "win";
    Platform::Ref<Platform::SceneObject> effectFire;

    // Run-time state.
    Platform::Ref<Core::Unit> target;
    EUnitState unitState = EUnitState::Normal;
    // Until DarknessRise copies the setting's value, a single lava particle is enough to kill.
    int healthFire = 1;
    // The array length caps what one query can report, so an amountWater above 25 could never be
    // met. Poison and ice add up over frames and are not limited in this way.
    std::array<Platform::Ref<Platform::Collider2D>, 25> _cacheWaterCollider;
    std::array<Platform::Ref<Platform::Collider2D>, 20> _cacheFireCollider;
    std::array<Platform::Ref<Platform::Collider2D>, 20> _cachePoisonCollider;
    std::array<Platform::Ref<Platform::Collider2D>, 20> _cacheIceCollider;
    Platform::Vector3 _pointWater{}, _ponterFire{}, _ponterPoison{}, _ponterIce{};
    // Replaced in every active update, unlike the poison and ice counts, which keep growing.
    int _tempCountWater = 0;
    int _tempCountPoison = 0;
    int _tempCountIce = 0;
    // Seconds of rest still needed to win; it runs down only while isCanWin is set and the body is
    // nearly still.
    float delayTimeWin = 1.5f;
    bool isCanWin = false;
    // Set once an ending is decided, and for lava before the state itself changes. No method here
    // clears it.
    bool _sealFlag = false;
    bool hasTeleport_ = false;
    std::shared_ptr<IPlayerProbes> probes_;
};

}  // namespace Quellbrook::Unit
