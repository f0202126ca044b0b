/*
 * Shows the current week's reward tiles and pays the one on offer. Initialized has LoadDataDay
 * read the stored day and week, check the layout and pick itemCurrent, then chooses the visible
 * buttons from the result. Both claim paths pass IsDue, update the tile, pay through AddScore
 * where coins are due, and end in SaveData. IsDue reads the tile's own flags rather than isClaim,
 * so it can be asked again when a video returns.
 */
#include "game/meta/PopupDailyReward.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/DayItem.h"
#include "game/meta/FishCoinManager.h"
#include "game/screens/GamePopup.h"
#include "game/services/RewardedVideo.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupDailyReward, "Quellbrook.UI.PopupDailyReward")

namespace Quellbrook::UI {

using Data::DataHander;
using Kestrelvane::UniUI::UniButton;

namespace {
Platform::Transform* TransformOf(const Platform::Ref<UniButton>& b) { return b.Get() ? &b->GetTransform() : nullptr; }
}  // namespace

void PopupDailyReward::Describe(Platform::TypeBuilder<PopupDailyReward>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupDailyReward::btnBack)
        .Field("btnClaimByVideo", &PopupDailyReward::btnClaimByVideo)
        .Field("btnClaim", &PopupDailyReward::btnClaim)
        .Field("btnSpecial", &PopupDailyReward::btnSpecial)
        .Field("txtWatch", &PopupDailyReward::txtWatch)
        .Field("iconFishText", &PopupDailyReward::iconFishText)
        .Field("listDay", &PopupDailyReward::listDay)
        .Field("watchIndex", &PopupDailyReward::watchIndex)
        .Method("OnBackButtonPressed", &PopupDailyReward::OnBackButtonPressed)
        .Method("OnClaimButtonPressed", &PopupDailyReward::OnClaimButtonPressed)
        .Method("OnClaimByVideoButtonPressed", &PopupDailyReward::OnClaimByVideoButtonPressed)
        .Method("OnSpecialButtonPressed", &PopupDailyReward::OnSpecialButtonPressed);
}

void PopupDailyReward::Initialized(Platform::Action<> actionBack) {
    _actionBack = std::move(actionBack);
    DataHander::isKingdom = false;
    Meta::Wire(btnBack, this, &PopupDailyReward::OnBackButtonPressed);
    Meta::Wire(btnClaim, this, &PopupDailyReward::OnClaimButtonPressed);
    Meta::Wire(btnClaimByVideo, this, &PopupDailyReward::OnClaimByVideoButtonPressed);
    Meta::Wire(btnSpecial, this, &PopupDailyReward::OnSpecialButtonPressed);
    // Must run before the visibility choices: it sets currentDay, isClaim and _layoutSound, which
    // they read.
    LoadDataDay();
    if (!_layoutSound) {
        Meta::Show(btnClaim, false);
        Meta::Show(btnClaimByVideo, false);
        Meta::Show(btnSpecial, false);
        return;
    }
    // Shown on ordinary days too; the press handler refuses it unless the skin day is on offer and
    // due.
    Meta::Show(btnSpecial, true);
    // Day 3 unclaimed shows both coin buttons; the skin day, or a day already claimed, shows
    // neither.
    const bool offer = currentDay != DayItem::kSkinDay && !isClaim;
    Meta::Show(btnClaim, offer);
    Meta::Show(btnClaimByVideo, offer);
    ShowWatchValue();
}

void PopupDailyReward::ShowWatchValue() {
    const DayItem* item = itemCurrent.Get();
    Platform::LocalizedTerm* term = txtWatch.Get();
    if (item == nullptr || term == nullptr) return;
    // Widened before multiplying so that a large reward cannot overflow int; 50 coins with
    // watchIndex 2 give "100".
    const long long value = static_cast<long long>(item->scoreIndex) * watchIndex;
    term->SetParameterValue("VALUE", std::to_string(value));
}

// The first set-up comes before the popup's first activation, whose creation of the label
// resets its parameters; the value is put back once everything has been created.
void PopupDailyReward::OnStart() {
    if (_layoutSound) ShowWatchValue();
}

// Stops at the first fault, so the error names one tile even when several are wrong.
bool PopupDailyReward::CheckLayout() {
    std::string fault;
    // Eight slots let dayIndex 1 to 7 index directly; slot 0 stays unused.
    std::vector<int> seen(8, 0);
    for (size_t i = 0; i < listDay.size() && fault.empty(); ++i) {
        const DayItem* item = listDay[i].Get();
        if (item == nullptr)
            fault = "listDay[" + std::to_string(i) + "] is empty";
        else if (item->dayIndex < 1 || item->dayIndex > 7)
            fault = "listDay[" + std::to_string(i) + "] has dayIndex " + std::to_string(item->dayIndex) + ", not 1 to 7";
        else if (seen[static_cast<size_t>(item->dayIndex)]++ > 0)
            fault = "listDay[" + std::to_string(i) + "] repeats day " + std::to_string(item->dayIndex);
    }
    // The loop has proved the days distinct and in range, so a count of seven means one tile for
    // each day. Six good tiles pass the loop and fail here.
    if (fault.empty() && listDay.size() != 7)
        fault = "listDay has " + std::to_string(listDay.size()) + " tiles, not seven";
    if (fault.empty()) return true;
    // Repeated set-ups of the same popup log the fault once but still get false.
    if (!_layoutReported) {
        _layoutReported = true;
        Platform::Log::Error("Daily reward layout '" + GetSceneObject().Name() + "': " + fault +
                             "; no claim is offered");
    }
    return false;
}

void PopupDailyReward::LoadDataDay() {
    currentDay = DataHander::curDailyGift;
    weekIndex = DataHander::weekNumber;
    // A stored week of 4 is shown as week 0; the stored value itself is not changed here.
    if (weekIndex < 0 || weekIndex > 3) {
        Platform::Log::Warning("Daily reward: the stored week " + std::to_string(weekIndex) +
                               " is outside 0 to 3; week 0 is shown");
        weekIndex = 0;
    }
    isClaim = DataHander::HasGift() != 1;
    _layoutSound = CheckLayout();
    // Cleared first so that a tile chosen by an earlier set-up cannot stay on offer when no tile
    // matches now.
    itemCurrent = nullptr;
    for (const Platform::Ref<DayItem>& tile : listDay) {
        DayItem* item = tile.Get();
        // Empty entries are possible here because the tiles are loaded even when the layout check
        // failed.
        if (item == nullptr) continue;
        item->LoadDay(weekIndex);
        if (item->dayIndex == currentDay) itemCurrent = item;
    }
    if (DayItem* item = itemCurrent.Get()) {
        item->SetBGCurrentDay();
    } else if (_layoutSound) {
        // The tiles can be sound while the stored day is not: day 8 matches none of 1 to 7.
        // Clearing the flag makes Initialized hide the claim buttons and IsDue refuse.
        _layoutSound = false;
        Platform::Log::Error("Daily reward layout '" + GetSceneObject().Name() + "': no tile for the day on offer, " +
                             std::to_string(currentDay) + "; no claim is offered");
    }
}

// Claim handlers rely on true meaning that itemCurrent is not null, since they dereference it
// without another check.
bool PopupDailyReward::IsDue() const {
    const DayItem* item = itemCurrent.Get();
    return _layoutSound && item != nullptr && item->hasGift && !item->claimed;
}

void PopupDailyReward::SaveData() {
    DataHander::UpdateHasGift(0);
    DataHander::SaveDailyGift();
    DataHander::HasClaimReward();
}

// Without an action from the caller, this hides through the popup factory instead.
void PopupDailyReward::OnBackButtonPressed() {
    if (_actionBack)
        _actionBack();
    else
        GamePopup::Instance().Hide();
}

// Starts a burst without crediting anything; with no coin manager it does nothing.
void PopupDailyReward::InstantiateFishCoin(Platform::Transform* tran) {
    if (FishCoinManager* manager = FishCoinManager::FindInstance()) manager->CreateFishCoin(tran, iconFishText.Get());
}

void PopupDailyReward::AddScore(int score, int value, Platform::Transform* tran) {
    // The product is formed in 64 bits and clamped before the cast, so INT_MAX × 2 is passed on as
    // INT_MAX instead of wrapping. The doubling of the reward is not applied here.
    const long long paid = std::clamp(static_cast<long long>(score) * value, static_cast<long long>(INT_MIN),
                                      static_cast<long long>(INT_MAX));
    // The callback runs later, so it holds a Ref and asks it again instead of trusting a raw this.
    Platform::Ref<PopupDailyReward> self(this);
    FishCoinManager::AddScore(static_cast<int>(paid), tran, iconFishText.Get(), [self] {
        // The credit is tied to nothing; closing whatever popup is on top by then would be
        // wrong once this one has been closed.
        PopupDailyReward* p = self.Get();
        if (p == nullptr) return;
        auto* factory = GamePopup::FindInstance();
        if (factory == nullptr || !factory->Popup().HasPoup(Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>(p))) return;
        p->OnBackButtonPressed();
    });
}

void PopupDailyReward::ClaimCoins(int value, const Platform::Ref<UniButton>& from) {
    // Also the check of a video grant: a plain claim during the video's wait has taken today's
    // reward already.
    if (currentDay == DayItem::kSkinDay || !IsDue()) return;
    isClaim = true;
    Meta::Show(btnClaim, false);
    Meta::Show(btnClaimByVideo, false);
    DayItem& item = *itemCurrent;
    // The tile is updated before payment starts, so a later claim is checked against the new
    // state.
    item.UpdateDay(weekIndex);
    AddScore(item.scoreIndex, value, TransformOf(from));
    // Stored at once, without waiting for the delayed credit, so closing the popup meanwhile does
    // not leave the claim unsaved.
    SaveData();
}

void PopupDailyReward::OnClaimButtonPressed() { ClaimCoins(1, btnClaim); }

void PopupDailyReward::OnClaimByVideoButtonPressed() {
    // Checked before the video so that none is requested for a reward already taken; ClaimCoins
    // checks again when it is granted.
    if (currentDay == DayItem::kSkinDay || !IsDue()) return;
    Platform::Ref<PopupDailyReward> self(this);
    Controller::RewardedVideo::Request([self] {
        if (PopupDailyReward* p = self.Get()) p->ClaimCoins(p->watchIndex, p->btnClaimByVideo);
    });
}

void PopupDailyReward::OnSpecialButtonPressed() {
    if (currentDay != DayItem::kSkinDay || !IsDue()) return;
    DayItem& item = *itemCurrent;
    isClaim = true;
    // Read before UpdateDay, so the choice between skin and coins rests on the tile as it was
    // offered.
    const bool skin = item.GivesSkin();
    item.UpdateDay(weekIndex);
    // A skin claim skips AddScore and with it the delayed back action, so the popup stays open
    // until it is closed another way.
    if (!skin) AddScore(item.scoreIndex, 1, TransformOf(btnSpecial));
    SaveData();
    // Cleared on the claim of the third week (index 2); claims in weeks 0, 1 and 3 leave it as it
    // is.
    if (DataHander::IsFishGift() == 1 && weekIndex == 2) DataHander::UpdateFishGift(0);
}

}  // namespace Quellbrook::UI
