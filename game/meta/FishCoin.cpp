/*
 * Moves one coin to the counter in either of two ways. A burst coin gets Move directly and only
 * shows the flight; a picked-up coin goes through ShowScore, which adds the floating text, a pulse
 * and a drop before calling Move, and then credits its value. Move reads the target's position
 * once, and on landing it triggers the target's animator and destroys the coin.
 */
#include "game/meta/FishCoin.h"

#include "game/flow/DataHander.h"
#include "game/meta/FishCoinManager.h"
#include "game/services/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextDisplay.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(FishCoin, "FishCoin")

using Platform::Transform;
using Platform::Vector3;
namespace Tweens = Platform::Tweens;

namespace {
constexpr float kTextRiseMin = 150.0f, kTextRiseMax = 300.0f, kTextRiseSeconds = 0.5f;
constexpr float kTextPulseSeconds = 0.35f, kTextLifeSeconds = 1.25f;
constexpr float kPulse = 1.2f, kPulseSeconds = 0.15f;
constexpr float kDrop = 125.0f, kDropSeconds = 0.15f;

// The factor that cancels a parent's scale: 2 gives 0.5. Zero has no inverse and gives 1.
float Inverse(float v) { return v != 0.0f ? 1.0f / v : 1.0f; }

// Grows a transform by `factor` over `seconds` and back over as long.
void Pulse(Transform& t, float factor, float seconds) {
    const Vector3 rest = t.LocalScale();
    Tweens::NewSequence()
        .Append(Tweens::ScaleLocal(t, rest * factor, seconds))
        .Append(Tweens::ScaleLocal(t, rest, seconds))
        .SetTarget(&t);
}
}  // namespace

void FishCoin::Describe(Platform::TypeBuilder<FishCoin>& t) {
    t.Field("txtScore", &FishCoin::txtScore)
        .Field("skeletion", &FishCoin::skeletion)
        .Field("strRotation", &FishCoin::strRotation)
        .Method("Rotation", &FishCoin::Rotation)
        .Method("ScaleByClick", &FishCoin::ScaleByClick);
}

void FishCoin::Rotation() {
    if (Platform::SkeletonAnimation* ske = skeletion.Get()) ske->State().SetAnimation(0, strRotation, true);
}

void FishCoin::ShowScore(Transform* taget) {
    // The flag is set before any tween starts, so a second touch during the drop or the flight
    // cannot credit the coin again.
    if (isMove) return;
    isMove = true;
    Transform& self = GetTransform();
    if (const Platform::SceneObject* original = txtScore.Get()) {
        Platform::SceneObject* text = Platform::Instantiate(*original, self.Parent());
        Transform& tt = text->GetTransform();
        // The text shares the coin's parent, so its own scale undoes the parent's: under a parent
        // scaled by 2 it gets 0.5 and keeps the size it would have under a scale of 1.
        const Vector3 ps = self.Parent() ? self.Parent()->LocalScale() : Vector3{1, 1, 1};
        tt.SetLocalScale({Inverse(ps.x), Inverse(ps.y), Inverse(ps.z)});
        FishCoinManager::PlaceLocal(tt, self.LocalPosition());
        text->SetActive(true);
        if (auto* label = text->GetComponent<Platform::ITextDisplay>()) label->SetDisplayedText("+ " + std::to_string(score));
        const Vector3 rest = tt.LocalScale();
        const float rise = Platform::EngineRandom::Range(kTextRiseMin, kTextRiseMax);
        Tweens::NewSequence()
            .Append(Tweens::MoveLocalY(tt, tt.LocalPosition().y + rise, kTextRiseSeconds))
            .Append(Tweens::ScaleLocal(tt, rest * kPulse, kTextPulseSeconds))
            .Append(Tweens::ScaleLocal(tt, rest, kTextPulseSeconds))
            .SetTarget(&tt);
        // The three tweens take 0.5 + 0.35 + 0.35 = 1.2 s, so the copy goes 0.05 s after they end.
        Platform::Destroy(text, kTextLifeSeconds);
    }
    ScaleByClick();
    Platform::Ref<Transform> target(taget);
    // Copied because the coin is destroyed on landing, 0.3 to 0.5 s after the drop, while the
    // credit waits the full 0.5 s and must not read it.
    const int value = score;
    Tweens::MoveLocalY(self, self.LocalPosition().y - kDrop, kDropSeconds).OnComplete([this, target, value] {
        Move(target.Get());
        // Timed from the end of the drop, not from the landing, so the credit comes 0.15 + 0.5 =
        // 0.65 s after the touch whatever flight time was drawn.
        Tweens::Delay(kCreditDelaySeconds, [value] {
            if (auto* audio = Quellbrook::Controller::AudioManager::FindInstance()) audio->PlayAudioHasCoin();
            FishCoinManager::Credit(value);
            Quellbrook::Data::DataHander::isLoadBank = true;
        });
    });
}

void FishCoin::Move(Transform* taget) {
    Transform& self = GetTransform();
    const float seconds = Platform::EngineRandom::Range(kFlyMinSeconds, kFlyMaxSeconds);
    // Where the target is now: a counter that moves later is not followed.
    const Vector3 to = taget != nullptr ? taget->Position() : self.Position();
    // Either object may be gone when the flight ends; a vanished target just gets no pulse.
    Platform::Ref<Platform::SceneObject> target(taget != nullptr ? &taget->GetSceneObject() : nullptr);
    Platform::Ref<Platform::SceneObject> coin(&GetSceneObject());
    Tweens::Move(self, to, seconds).OnComplete([target, coin] {
        ScaleTaget(target.Get());
        if (Platform::SceneObject* c = coin.Get()) Platform::Destroy(c);
    });
}

void FishCoin::ScaleTaget(Platform::SceneObject* target) {
    if (target == nullptr) return;
    Platform::Animator* animator = target->GetComponent<Platform::Animator>();
    if (animator == nullptr) return;
    // Raised briefly and then reset, so a coin landing later can raise it again.
    animator->SetBool("scale", true);
    Platform::Ref<Platform::Animator> held(animator);
    Tweens::Delay(kScaleTargetSeconds, [held] {
        if (Platform::Animator* a = held.Get()) a->SetBool("scale", false);
    });
}

void FishCoin::ScaleByClick() { Pulse(GetTransform(), kPulse, kPulseSeconds); }
