/*
 * Pays coin rewards and shows them flying. AddScore starts the burst through the scene's manager
 * and, on a separate timer, credits twice the score, plays the sound and runs the follow-up. The
 * payment does not depend on the burst, so it arrives even without a manager or a template. Credit
 * changes and saves the balance, and FishCoin calls it too, for a picked-up coin at its plain
 * value.
 */
#include "game/meta/FishCoinManager.h"

#include <climits>

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/meta/FishCoin.h"
#include "game/services/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_TYPE(FishCoinManager, "FishCoinManager")

using Platform::Transform;
namespace Tweens = Platform::Tweens;

void FishCoinManager::Describe(Platform::TypeBuilder<FishCoinManager>& t) {
    t.Include<Quellbrook::Pattern::Singleton<FishCoinManager>>().Field("fishCoinAvatar", &FishCoinManager::fishCoinAvatar);
}

void FishCoinManager::CreateFishCoin(Transform* tran, Transform* taget) {
    const Platform::SceneObject* original = fishCoinAvatar.Get();
    if (original == nullptr) {
        Platform::Log::Warning("FishCoinManager on '" + GetSceneObject().Name() + "': no burst template (fishCoinAvatar); no coins fly");
        return;
    }
    if (tran == nullptr || taget == nullptr) return;
    Platform::SceneObject* avatar = Platform::SceneObject::Create("avatar", tran->Parent());
    // Under a canvas the holder is laid out like its siblings.
    if (tran->GetSceneObject().GetComponent<Platform::RectTransform>() != nullptr) avatar->AddComponent<Platform::RectTransform>();
    Transform& holder = avatar->GetTransform();
    holder.SetLocalScale({1, 1, 1});
    PlaceLocal(holder, tran->LocalPosition());

    Platform::SceneObject* burst = Platform::Instantiate(*original, &holder);
    burst->SetActive(true);
    Transform& bt = burst->GetTransform();
    bt.SetLocalScale({0, 0, 0});
    // The burst or the target may be destroyed before the callback runs: a missing burst ends the
    // step, and a missing target leaves the coins to play out their flight in place.
    Platform::Ref<Platform::SceneObject> burstRef(burst);
    Platform::Ref<Transform> target(taget);
    Tweens::NewSequence()
        .Append(Tweens::ScaleLocal(bt, 1.0f, kScaleInSeconds))
        .AppendInterval(kWaitSeconds)
        .AppendCallback([burstRef, target] {
            Platform::SceneObject* b = burstRef.Get();
            if (b == nullptr) return;
            // Stopped before the coins set off, since a running animator could keep writing their
            // positions over the flight.
            if (auto* animator = b->GetComponent<Platform::Animator>()) animator->SetEnabled(false);
            // Child order, as authored; each coin takes the target's position as it sets off.
            for (FishCoin* coin : b->GetComponentsInChildren<FishCoin>()) coin->Move(target.Get());
        })
        .SetTarget(&bt);
    // The burst is a child of the holder, so this removes both, along with coins still under them.
    Platform::Destroy(avatar, kAvatarLifeSeconds);
}

void FishCoinManager::PlaceLocal(Transform& t, Platform::Vector3 local) {
    if (auto* r = t.GetSceneObject().GetComponent<Platform::RectTransform>()) r->Sync();
    t.SetLocalPosition(local);
}

void FishCoinManager::Credit(long long amount) {
    // Summed in 64 bits and then clamped: 2147483600 + 100 gives 2147483700, stored as 2147483647
    // instead of wrapping to a negative balance.
    long long total = static_cast<long long>(Quellbrook::Data::Data::currentCoin) + amount;
    if (total > INT_MAX) total = INT_MAX;
    if (total < INT_MIN) total = INT_MIN;
    Quellbrook::Data::Data::currentCoin = static_cast<int>(total);
    Quellbrook::Data::DataController::SaveCurrentCoin();
}

void FishCoinManager::AddScore(int score, Transform* tran, Transform* iconFishText, std::function<void()> afterCredit) {
    if (FishCoinManager* manager = FindInstance()) manager->CreateFishCoin(tran, iconFishText);
    Tweens::Delay(kCreditDelaySeconds, [score, after = std::move(afterCredit)] {
        // 2LL widens before multiplying, so a score of 1500000000 gives 3000000000 without
        // overflowing int.
        Credit(2LL * score);
        if (auto* audio = Quellbrook::Controller::AudioManager::FindInstance()) audio->PlayAudioCoinMove();
        // Runs after the credit, so a closing popup finds the new balance already set.
        if (after) after();
    });
}
