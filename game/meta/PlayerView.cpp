/*
 * Keeps the fish's skin in step with the chosen or previewed one and runs its wandering as a loop
 * of delayed steps. FishShow places it at a home spot and swims it out to rest; FishBackHome, on a
 * tap, sends it back and schedules the next FishShow. The flags isHome, leaving_, isMove and
 * isClick mark the stage and decide which calls are accepted. oldPosition and newPosition hold the
 * two ends of the trip and must stay unchanged until the fish is home, as the way back uses both.
 */
#include "game/meta/PlayerView.h"

#include "game/flow/DataHander.h"
#include "game/meta/SkinResources.h"
#include "game/services/AudioManager.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(PlayerView, "PlayerView")

using Platform::Transform;
using Platform::Vector3;
using Quellbrook::Controller::AudioManager;
namespace Tweens = Platform::Tweens;

void PlayerView::Describe(Platform::TypeBuilder<PlayerView>& t) {
    t.Field("skePlayer", &PlayerView::skePlayer)
        .Field("isShop", &PlayerView::isShop)
        .Field("idle", &PlayerView::idle)
        .Field("afraid", &PlayerView::afraid)
        .Field("swim", &PlayerView::swim)
        .Field("swimAfraid", &PlayerView::swimAfraid)
        .Field("oldTransform", &PlayerView::oldTransform)
        .Field("rangeMove", &PlayerView::rangeMove)
        .Field("ratio", &PlayerView::ratio)
        .Method("Swim", &PlayerView::Swim)
        .Method("SwimAfraid", &PlayerView::SwimAfraid)
        .Method("Idle", &PlayerView::Idle)
        .Method("PlayAudioYahoo", &PlayerView::PlayAudioYahoo)
        .Method("FishShow", &PlayerView::FishShow)
        .Method("FishBackHome", &PlayerView::FishBackHome)
        .Method("TransformFishDefaut", &PlayerView::TransformFishDefaut)
        .Method("Flip", &PlayerView::Flip);
}

// Movement and depth scale go to the parent, apart from the mirroring Flip does on the skeleton.
// Without a parent the view moves itself.
Transform& PlayerView::Body() const {
    Transform& self = GetTransform();
    return self.Parent() != nullptr ? *self.Parent() : self;
}

void PlayerView::OnStart() {
    if (SkinResources* skins = SkinResources::Instance())
        if (const SkinData* current = skins->GetSkinCurrent()) SetSkin(current->skinName);
}

void PlayerView::OnUpdate() {
    SkinResources* skins = SkinResources::Instance();
    if (skins == nullptr) return;
    if (isShop) {
        const std::string& id = Quellbrook::Data::DataHander::idSelect;
        // Nothing previewed yet: the fish keeps the skin it wears.
        if (id.empty()) return;
        const SkinData* previewed = skins->GetSkinByID(id);
        // Comparing names limits SetSkin to real changes; otherwise the slots would be reset every
        // frame.
        if (previewed != nullptr && previewed->skinName != skinNameSelect) {
            skinNameSelect = previewed->skinName;
            SetSkin(skinNameSelect);
        }
        return;
    }
    const SkinData* current = skins->GetSkinCurrent();
    if (current != nullptr && current->skinName != skinName) {
        skinName = current->skinName;
        SetSkin(skinName);
    }
}

void PlayerView::SetSkin(const std::string& skin) {
    Platform::SkeletonAnimation* ske = skePlayer.Get();
    if (ske == nullptr) return;
    ske->Skeleton().SetSkin(skin);
    // The slots must go back to their setup pose to take up the new skin's attachments; applying
    // the animation state afterwards restores the current pose at once.
    ske->Skeleton().SetSlotsToSetupPose();
    ske->State().Apply(ske->Skeleton());
}

void PlayerView::SetAnimation(const std::string& animation, bool loop) {
    if (Platform::SkeletonAnimation* ske = skePlayer.Get()) ske->State().SetAnimation(0, animation, loop);
}

void PlayerView::PlayAudioYahoo() {
    // Tied to no object and capturing nothing, so the sound plays even if this view is gone by
    // then.
    Tweens::Delay(kYahooDelaySeconds, [] {
        if (AudioManager* audio = AudioManager::FindInstance()) audio->PlayAudioTapFish();
    });
}

void PlayerView::ChooseHome() {
    const int count = static_cast<int>(oldTransform.size());
    if (count == 0) return;
    // The last spot is never drawn; with one spot, that one.
    const int index = Platform::EngineRandom::Range(0, count - 1);
    // A spot that no longer exists leaves the previous home position in use.
    if (Transform* spot = oldTransform[static_cast<size_t>(index)].Get()) oldPosition = spot->LocalPosition();
    Body().SetLocalPosition(oldPosition);
}

void PlayerView::TransformFishDefaut() {
    ChooseHome();
    // FishShow refuses to start unless the fish is marked as home.
    isHome = true;
}

void PlayerView::FishShow() {
    if (isShop || !isHome) return;
    isHome = false;
    // Covers the half second before the swim, when isHome is already false and isMove not yet
    // true; a tap in that gap must not start a return.
    leaving_ = true;
    ChooseHome();
    // Home at y -200 with ratio 1000 gives scale 1.2. Swimming up to y -100 then takes off 0.1,
    // which matches 1.1 for the new height.
    const float k = ratio != 0 ? 1.0f - oldPosition.y / static_cast<float>(ratio) : 1.0f;
    Body().SetLocalScale({k, k, 0});
    Platform::Ref<PlayerView> self(this);
    Tweens::Delay(kSwimOutDelaySeconds, [self] {
        PlayerView* v = self.Get();
        if (v == nullptr) return;
        v->leaving_ = false;
        const bool facing = v->oldPosition.x > 0;
        // Mirrors only when the home's side differs from the recorded one. The return trip flips
        // twice, so isRight still holds when the fish sets out again.
        if (facing != v->isRight) v->Flip();
        v->isRight = facing;
        v->isHome = false;
        v->SetAnimation(v->swim, true);
        v->isMove = true;
        v->newPosition = {Platform::EngineRandom::Range(-v->rangeMove, v->rangeMove),
                          Platform::EngineRandom::Range(kDestinationMinY, kDestinationMaxY), 0};
        v->ScaleFish(v->oldPosition, v->newPosition, kSwimOutSeconds);
        // The move belongs to the body rather than to this view, so its completion looks the view
        // up again.
        Tweens::MoveLocal(v->Body(), v->newPosition, kSwimOutSeconds).OnComplete([self] {
            if (PlayerView* w = self.Get()) {
                w->SetAnimation(w->idle, true);
                w->isMove = false;
            }
        });
    }).SetTarget(this);
}

void PlayerView::FishBackHome() {
    if (isClick) return;
    AudioManager* audio = AudioManager::FindInstance();
    if (audio) audio->PlayAudioTouchedUp();
    if (isMove || leaving_ || isHome) return;
    // Held until the fish is home, so further taps cannot start a second return.
    isClick = true;
    if (audio) audio->PlayAudioTapFish();
    Platform::SkeletonAnimation* ske = skePlayer.Get();
    Platform::TrackEntry* entry = ske ? ske->State().SetAnimation(0, afraid, false) : nullptr;
    Platform::Ref<PlayerView> self(this);
    auto goHome = [self] {
        PlayerView* v = self.Get();
        if (v == nullptr) return;
        v->Flip();
        v->SetAnimation(v->swimAfraid, true);
        v->ScaleFish(v->newPosition, v->oldPosition, kReturnSeconds);
        // Ends exactly at the home position, while ScaleFish undoes the change of the way out, so
        // size does not drift from trip to trip.
        Tweens::MoveLocal(v->Body(), v->oldPosition, kReturnSeconds).OnComplete([self] {
            PlayerView* w = self.Get();
            if (w == nullptr) return;
            w->isClick = false;
            w->isHome = true;
            w->Flip();
            // The next FishShow draws a home afresh, so the fish may set out from another spot.
            Tweens::Delay(kRestSeconds, [self] {
                if (PlayerView* x = self.Get()) x->FishShow();
            }).SetTarget(w);
        });
    };
    // Without the scared animation the fish turns for home at once.
    if (entry == nullptr) goHome();
    else entry->Complete.Add([goHome](Platform::TrackEntry&) { goHome(); });
}

void PlayerView::ScaleFish(Vector3 from, Vector3 to, float time) {
    Transform& body = Body();
    // The change is relative to the scale at the time of the call, so the previous scaling must
    // have finished.
    const Vector3 s = body.LocalScale();
    const float d = ratio != 0 ? (to.y - from.y) / static_cast<float>(ratio) : 0.0f;
    Tweens::ScaleLocal(body, Vector3{s.x - d, s.y - d, 0}, time);
}

void PlayerView::Flip() {
    Platform::SkeletonAnimation* ske = skePlayer.Get();
    if (ske == nullptr) return;
    Transform& t = ske->GetTransform();
    Vector3 s = t.LocalScale();
    s.x = -s.x;
    t.SetLocalScale(s);
}
