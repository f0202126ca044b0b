/*
 * Draws one tile of the weekly reward and records its claim. LoadDay reads the claim from the
 * store, sets the tick and background, then lets CheckDay fill in the day number and the reward,
 * choosing skin or coins on the seventh day. UpdateDay relies on the flags and skins that load
 * left behind, so a load has to come first. It grants a skin itself but pays no coins.
 */
#include "game/meta/DayItem.h"

#include "game/flow/DataHander.h"
#include "game/meta/PopupGift.h"
#include "game/meta/SkinResources.h"
#include "game/screens/GamePopup.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"

PLATFORM_REGISTER_TYPE(DayItem, "DayItem")

using Quellbrook::Data::DataHander;

namespace {

Platform::RichLabel* RichLabelOf(const Platform::Ref<Platform::SceneObject>& o) {
    Platform::SceneObject* s = o.Get();
    return s ? s->GetComponentInChildren<Platform::RichLabel>(true) : nullptr;
}

// The first label under `o` that is not a rich one.
Platform::Label* PlainLabelOf(const Platform::Ref<Platform::SceneObject>& o) {
    Platform::SceneObject* s = o.Get();
    if (s == nullptr) return nullptr;
    // A rich label is also a Label, and the seventh day's plain label sits inside one, so the
    // first hit may have to be skipped.
    for (Platform::Label* l : s->GetComponentsInChildren<Platform::Label>(true))
        if (dynamic_cast<Platform::RichLabel*>(l) == nullptr) return l;
    return nullptr;
}

void ShowObjectOf(Platform::Component* c, bool shown) {
    if (c != nullptr) c->GetSceneObject().SetActive(shown);
}

}  // namespace

void DayItem::Describe(Platform::TypeBuilder<DayItem>& t) {
    t.Field("bg", &DayItem::bg)
        .Field("dayIsClaimed", &DayItem::dayIsClaimed)
        .Field("dayIsNotClaimed", &DayItem::dayIsNotClaimed)
        .Field("dayNotClaim", &DayItem::dayNotClaim)
        .Field("stick", &DayItem::stick)
        .Field("gift", &DayItem::gift)
        .Field("txtDay", &DayItem::txtDay)
        .Field("dayIndex", &DayItem::dayIndex)
        .Field("scoreIndex", &DayItem::scoreIndex);
}

void DayItem::SetBackground(const Platform::Ref<Platform::Sprite>& sprite) {
    Platform::SceneObject* b = bg.Get();
    if (b == nullptr) return;
    if (auto* image = b->GetComponent<Platform::Image>()) image->SetSprite(sprite.Get());
}

void DayItem::ShowTick(bool shown) { ShowObjectOf(stick.Get(), shown); }

void DayItem::LoadDay(int week) {
    claimed = DataHander::LoadDataDay(dayIndex) == 1;
    ShowTick(claimed);
    SetBackground(claimed ? dayIsClaimed : dayNotClaim);
    CheckDay(week);
}

void DayItem::CheckDay(int weekIndex) {
    // Weeks count from 0: tile 3 in week 2 shows 3 + 7 × 2 = 17.
    day = dayIndex + 7 * weekIndex;
    if (Platform::Label* l = txtDay.Get()) l->SetText(std::to_string(day));
    givesSkin_ = false;
    if (dayIndex != kSkinDay) {
        if (Platform::RichLabel* l = RichLabelOf(gift)) l->SetText(std::to_string(scoreIndex));
    } else {
        const SkinData* skin = nullptr;
        if (DataHander::IsFishGift() == 1) {
            SkinResources* catalogue = SkinResources::Instance();
            skinDaily.clear();
            if (catalogue != nullptr)
                for (const SkinData* s : catalogue->GetSkinDaily()) skinDaily.push_back(*s);
            // The list position is the week: with 4 daily skins, weeks 0 to 3 give a skin, while
            // week 4 is logged and falls back to coins. The sign is tested before the cast, which
            // would turn a negative week into a huge index.
            if (weekIndex >= 0 && static_cast<size_t>(weekIndex) < skinDaily.size()) {
                skin = &skinDaily[static_cast<size_t>(weekIndex)];
            } else {
                // Without the week's skin the seventh day pays its coins instead.
                Platform::Log::Error(std::string("skin catalogue \"") + SkinResources::path + "\": " +
                                     std::to_string(skinDaily.size()) + " daily-reward skins, none for week " +
                                     std::to_string(weekIndex) + "; day 7 on '" + GetSceneObject().Name() +
                                     "' pays its coins instead");
            }
        }
        Platform::RichLabel* description = RichLabelOf(bg);
        Platform::RichLabel* coins = RichLabelOf(gift);
        Platform::SceneObject* g = gift.Get();
        Platform::SkeletonAnimation* preview = g ? g->GetComponentInChildren<Platform::SkeletonAnimation>(true) : nullptr;
        // Each branch also undoes the other's showing and hiding, since the same tile may be
        // loaded first for a skin and later for coins.
        if (skin != nullptr) {
            givesSkin_ = true;
            ShowObjectOf(coins, false);
            if (description != nullptr) {
                ShowObjectOf(description, true);
                if (auto* term = description->GetSceneObject().GetComponent<Platform::LocalizedTerm>()) {
                    // Also the authored term: a label never shown yet takes it on its creation.
                    term->term = skin->description;
                    term->SetTerm(skin->description);
                }
                else
                    description->SetText(skin->description);
            }
            ShowObjectOf(preview, true);
            Quellbrook::UI::WearSkin(preview, skin->skinName);
        } else {
            ShowObjectOf(description, false);
            ShowObjectOf(coins, true);
            ShowObjectOf(preview, false);
            if (Platform::Label* l = PlainLabelOf(gift)) l->SetText(std::to_string(scoreIndex));
        }
    }
    hasGift = DataHander::HasGift() == 1;
}

// Replaces the background LoadDay chose, so it has to follow the load; the tick and the claim flag
// stay as they were.
void DayItem::SetBGCurrentDay() { SetBackground(dayIsNotClaimed); }

void DayItem::UpdateDay(int weekIndex) {
    // Nothing happens when no gift is due or the day is already claimed. Clearing hasGift straight
    // away makes a second call return here.
    if (!hasGift || claimed) return;
    hasGift = false;
    // skinDaily can still hold an earlier load's skins when the fish gift flag no longer reads 1,
    // so givesSkin_ decides and the index is checked only for range.
    if (dayIndex == kSkinDay && givesSkin_ && weekIndex >= 0 && static_cast<size_t>(weekIndex) < skinDaily.size()) {
        SkinData granted = skinDaily[static_cast<size_t>(weekIndex)];
        if (SkinResources* catalogue = SkinResources::Instance()) {
            catalogue->SetIsHasSkin(granted.id);
            // Read back after the grant so the popup gets the catalogue's current entry for the
            // id; the copy from the load serves if there is none.
            if (const SkinData* entry = catalogue->GetSkinByID(granted.id)) granted = *entry;
        }
        if (auto* factory = Quellbrook::UI::GamePopup::FindInstance()) factory->ShowNewSkin(granted);
    }
    SetBackground(dayIsClaimed);
    ShowTick(true);
    claimed = true;
    // Stored under the day of the week, not the running number: tile 3 writes day 3 in week 2 just
    // as in week 0.
    DataHander::UpdateDataDay(dayIndex, 1);
}
