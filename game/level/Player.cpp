/*
 * Decides how a level ends for the fish. In each frame of play OnUpdate fills four collider
 * buffers through the probes, then works through water, winning, poison, frozen liquid and lava in
 * that order. The outcome is kept in unitState and _sealFlag, either of which stops later updates.
 * The liquid deaths and Die all go through DieWith, which refuses a fish that has already died or
 * won, so several causes in one frame give a single ending.
 */
#include "game/level/Player.h"

#include "game/flow/Gamemanager.h"
#include "game/flow/Util.h"
#include "game/level/LevelSounds.h"
#include "game/meta/SkinResources.h"
#include "kits/common/SkeletonHandle.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Unit {

namespace {

// The default probes, which ask the physics world; OnUpdate creates them when none have been set.
class WorldProbes final : public IPlayerProbes {
public:
    int Circle(Platform::Vector2 centre, float radius, std::uint32_t layers,
               std::span<Platform::Ref<Platform::Collider2D>> out) override {
        return Platform::Physics2D::OverlapCircle(centre, radius, out, layers);
    }
    int Box(Platform::Vector2 centre, Platform::Vector2 size, float angle, std::uint32_t layers,
            std::span<Platform::Ref<Platform::Collider2D>> out) override {
        return Platform::Physics2D::OverlapBox(centre, size, angle, out, layers);
    }
};

// Counts the references that still resolve, so empty slots in a partly filled buffer add nothing.
template <class Buffer>
int Present(const Buffer& b) {
    int n = 0;
    for (const auto& r : b)
        if (r.Get() != nullptr) ++n;
    return n;
}

Platform::Vector2 Flat(Platform::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void Player::OnStart() {
    // The selected skin; the data's default without a catalogue or a selection in it.
    if (Platform::SkeletonAnimation* ske = skePlayer.Get()) {
        const SkinData* current = SkinResources::Instance() ? SkinResources::Instance()->GetSkinCurrent() : nullptr;
        if (current != nullptr) SetSkin(current->skinName);
        else if (ske->Data() != nullptr) SetSkin(ske->Data()->defaultSkin);
    }
    PlayAnimation(idle, true);
    if (Platform::SceneObject* fx = effectFire.Get()) fx->SetActive(false);
}

// Makes the fish playable and loads its lava health from the setting. The liquid counts, the win
// timer and _sealFlag keep their values.
void Player::DarknessRise() {
    unitState = EUnitState::Normal;
    if (PlayerSetting* s = playerSetting.Get()) healthFire = s->healthFire;
}

void Player::OnUpdate() {
    auto* gm = Controller::Gamemanager::FindInstance();
    if (gm == nullptr || gm->State() != EGameState::Play) return;
    if (_sealFlag || (unitState != EUnitState::Normal && unitState != EUnitState::Move)) return;
    PlayerSetting* s = playerSetting.Get();
    if (s == nullptr) return;
    if (!probes_) probes_ = std::make_shared<WorldProbes>();

    // Entries left from the last frame would be counted again by Present if a query found fewer
    // colliders this time.
    Common::Util::Clear(_cacheWaterCollider);
    Common::Util::Clear(_cacheFireCollider);
    Common::Util::Clear(_cachePoisonCollider);
    Common::Util::Clear(_cacheIceCollider);

    const Platform::Vector3 p = GetTransform().Position();
    _pointWater = p + Platform::Vector3(0.0f, s->rangeWater * 0.5f, 0.0f);
    _ponterFire = p + Platform::Vector3(0.0f, s->sizeTriggerFire.y * 0.5f, 0.0f);
    // Every centre is raised above the fish's position. A poison range of 1.5 gives 0.375 + 0.5,
    // so 0.875 units up, while a water range of 1 gives 0.5.
    _ponterPoison = p + Platform::Vector3(0.0f, s->rangePoison * 0.25f + 0.5f, 0.0f);
    _ponterIce = p + Platform::Vector3(0.0f, s->rangeIce * 0.5f, 0.0f);

    probes_->Circle(Flat(_pointWater), s->rangeWater, s->layerWater, _cacheWaterCollider);
    probes_->Circle(Flat(_ponterPoison), s->rangePoison, s->layerPoison, _cachePoisonCollider);
    probes_->Circle(Flat(_ponterIce), s->rangeIce, s->layerIceLiquid, _cacheIceCollider);
    // The quarter turn swaps the sides: a size of 0.5 by 1 covers 1 unit across and 0.5 upwards.
    // Its centre is raised by 0.5, so it reaches from 0.25 to 0.75 above the fish.
    probes_->Box(Flat(_ponterFire), s->sizeTriggerFire, 90.0f, s->layerFire, _cacheFireCollider);

    // Water.
    _tempCountWater = Present(_cacheWaterCollider);
    // This stays true once set, so the water may drain away before the fish comes to rest.
    if (_tempCountWater >= s->amountWater) isCanWin = true;
    // The see-through look has its own threshold of 3 particles, independent of amountWater.
    if (Platform::SkeletonAnimation* ske = skePlayer.Get()) ske->Skeleton().SetAlpha(_tempCountWater >= 3 ? 0.85f : 1.0f);

    // Win: rest adds up over the level once enough water has been around.
    Platform::Rigidbody2D* body = rigid2D.Get();
    if (isCanWin && body != nullptr && body->Velocity().Magnitude() < 0.01f) {
        PlayAnimation(win, true);
        // Movement pauses the countdown without restarting it: after 1 second of rest and a bump,
        // 0.5 of the initial 1.5 seconds is still to go.
        delayTimeWin -= Platform::Time::Delta();
        if (delayTimeWin <= 0.0f) {
            // The poison, ice and lava steps below still run in this frame; with the state already
            // at Win, DieWith turns their deaths away.
            unitState = EUnitState::Win;
            Core::LevelSounds::PlayAudioPlayerWin();
            Platform::Tweens::Delay(0.75f, [] { Core::LevelSounds::PlayAudioPlayerYahoo(); });
            OnWinEvent.Invoke();
            _sealFlag = true;
        }
    }

    // Poison: counted per frame, never reset.
    _tempCountPoison += Present(_cachePoisonCollider);
    if (_tempCountPoison >= s->amountPoison) {
        _sealFlag = true;
        DiePoison();
    }

    // Frozen liquid: each particle is absorbed once.
    for (auto& r : _cacheIceCollider) {
        Platform::Collider2D* c = r.Get();
        if (c == nullptr) continue;
        c->GetSceneObject().SetActive(false);
        ++_tempCountIce;
        // The loop goes on past the limit, so the remaining particles are absorbed too; a repeated
        // DieIce returns at once because the state is already Die.
        if (_tempCountIce >= s->amountIce) {
            _sealFlag = true;
            DieIce();
        }
    }

    // Lava.
    if (healthFire >= 1) {
        for (auto& r : _cacheFireCollider) {
            Platform::Collider2D* c = r.Get();
            if (c == nullptr) continue;
            c->GetSceneObject().SetActive(false);
            // Several particles can be taken in one frame. With a health of 5, four only flash the
            // fish red and the fifth starts its death.
            --healthFire;
            FlatRed(0.1f);
            if (healthFire <= 0) {
                // The state turns to Die only after the 0.3 second delay, so the seal is what
                // stops further updates until then.
                _sealFlag = true;
                Core::LevelSounds::PlayAudioLavaCollision();
                if (Platform::SceneObject* fx = effectFire.Get()) fx->SetActive(true);
                // The callback holds a reference instead of a bare pointer, as the fish may be
                // gone when the delay ends.
                Platform::Tweens::Delay(0.3f, [self = Platform::Ref<Player>(this)] {
                    if (Player* p = self.Get()) {
                        p->FlatRed(0.5f);
                        p->DieFire();
                    }
                });
                break;
            }
        }
    }
}

void Player::BeingAttack() {
    if (unitState == EUnitState::Die) return;
    if (Platform::Collider2D* ground = groundCollider.Get()) Common::Util::ChangeLayer(ground->GetSceneObject(), "Death");
    if (Platform::Rigidbody2D* body = rigid2D.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        // Rotation is locked before it is reset to upright, so that physics does not turn the body
        // again.
        body->SetFixedRotation(true);
    }
    GetTransform().SetRotation(Platform::Quaternion::Identity());
    Die();
}

void Player::DieWith(const std::string& animation, bool ice) {
    if (unitState == EUnitState::Die || unitState == EUnitState::Win) return;
    if (ice) {
        Core::LevelSounds::PlayAudioPlayerIce();
    } else {
        Core::LevelSounds::PlayAudioPlayerDie();
    }
    PlayAnimation(animation, false);
    // The state changes before the death notice goes out, so a further death call made in response
    // returns at the check above.
    unitState = EUnitState::Die;
    OnDeathEvent();
}

void Player::Die() { DieWith(die, false); }
void Player::DiePoison() { DieWith(diePosion, false); }
void Player::DieIce() { DieWith(dieIce, true); }
void Player::DieFire() { DieWith(dieFire, false); }

void Player::SetSkin(const std::string& skin) {
    Platform::SkeletonAnimation* ske = skePlayer.Get();
    if (ske == nullptr) return;
    ske->Skeleton().SetSkin(skin);
    // Changing the skin alone can leave the old attachments in the slots. Resetting the slots
    // takes up the new ones, and applying the animation state puts back what the running animation
    // sets.
    ske->Skeleton().SetSlotsToSetupPose();
    ske->State().Apply(ske->Skeleton());
}

void Player::FlatRed(float time) { TintRed(skePlayer.Get(), time); }

void Player::PlayAnimation(const std::string& name, bool loop) { PlayOn(skeletonHandle.Get(), name, loop); }

void Player::CheckAuthored() const {
    // Without a setting OnUpdate returns early, and the fish could neither win nor die by its
    // probes.
    if (!playerSetting.IsSet()) throw Platform::AssetError("the fish needs its playerSetting");
    if (!rigid2D.IsSet()) throw Platform::AssetError("the fish needs its rigid2D");
    if (!groundCollider.IsSet()) throw Platform::AssetError("the fish needs its groundCollider");
}

void Player::Describe(Platform::TypeBuilder<Player>& t) {
    t.Include<Core::Unit>()
        .Field("skePlayer", &Player::skePlayer)
        .Field("skeletonHandle", &Player::skeletonHandle)
        .Field("rigid2D", &Player::rigid2D)
        .Field("groundCollider", &Player::groundCollider)
        .Field("playerSetting", &Player::playerSetting)
        .Field("idle", &Player::idle)
        .Field("die", &Player::die)
        .Field("dieFire", &Player::dieFire)
        .Field("diePosion", &Player::diePosion)
        .Field("dieIce", &Player::dieIce)
        .Field("win", &Player::win)
        .Field("effectFire", &Player::effectFire);
}

PLATFORM_REGISTER_TYPE(Player, "Quellbrook.Unit.Player")

}  // namespace Quellbrook::Unit
