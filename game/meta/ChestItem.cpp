/*
 * Plays a chest's opening and reveals its amount afterwards. OnStart hides the label and the
 * effect; opening shows the effect at once, while the label and the callback wait for the
 * animation to complete. The open flag is neither read nor set by the opening, so the caller keeps
 * it.
 */
#include "game/meta/ChestItem.h"

#include "game/services/AudioManager.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(ChestItem, "ChestItem")

void ChestItem::Describe(Platform::TypeBuilder<ChestItem>& t) {
    t.Field("skeletonChest", &ChestItem::skeletonChest)
        .Field("txtScore", &ChestItem::txtScore)
        .Field("effect", &ChestItem::effect)
        .Field("open", &ChestItem::open)
        .Field("money", &ChestItem::money);
}

void ChestItem::OnStart() {
    if (Platform::Label* l = txtScore.Get()) l->GetSceneObject().SetActive(false);
    if (Platform::SceneObject* e = effect.Get()) e->SetActive(false);
}

void ChestItem::OpenChest(Platform::Action<> callBack) {
    if (Platform::SceneObject* e = effect.Get()) e->SetActive(true);
    if (auto* audio = Quellbrook::Controller::AudioManager::FindInstance()) audio->PlayAudioOpenChest();
    Platform::SkeletonAnimation* ske = skeletonChest.Get();
    Platform::TrackEntry* entry = ske ? ske->State().SetAnimation(0, open, false) : nullptr;
    // The chest can be destroyed while the animation plays; the Ref then reads null and neither
    // the label nor the callback runs.
    Platform::Ref<ChestItem> self(this);
    auto done = [self, callBack] {
        ChestItem* chest = self.Get();
        if (chest == nullptr) return;
        if (Platform::Label* l = chest->txtScore.Get()) {
            l->GetSceneObject().SetActive(true);
            l->SetText("+ " + std::to_string(chest->money));
        }
        if (callBack) callBack();
    };
    // Without a skeleton or a track entry no completion would arrive, so the amount and the
    // callback come at once.
    if (entry == nullptr) {
        done();
        return;
    }
    entry->Complete.Add([done](Platform::TrackEntry&) { done(); });
}
