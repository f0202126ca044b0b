#pragma once
// The daily reward: seven day tiles of the current week, one claim per calendar day, taken
// in order. Days 1 to 6 pay twice their coins, or twice that again after a rewarded video;
// the seventh day gives the week's daily skin in the first three weeks of the cycle and its
// coins after that. Which day and week are on offer is the start-up roll's; this popup shows
// that state, pays the claim and stores it at once.
//
// A layout without exactly one tile for each day 1 to 7, or a day on offer without a tile,
// gives one error naming the popup and hides every claim button.
#include <vector>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

class DayItem;

namespace Platform {
class LocalizedTerm;
class Transform;
}  // namespace Platform

namespace Quellbrook::UI {

class PopupDailyReward : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Run-time: the state on offer, read from the store at every set-up.
    /// The day of the week on offer, 1 to 7.
    int currentDay = 1;
    /// The week of the cycle, 0 to 3.
    int weekIndex = 1;
    /// Today's reward has been claimed.
    bool isClaim = false;
    bool isClaimVideo = false;
    /// The tile of currentDay; null when the layout has none.
    Platform::Ref<DayItem> itemCurrent;

    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClaimByVideo;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClaim;
    /// The seventh day's claim.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnSpecial;
    /// The video claim's label; its "VALUE" is the day's coins × watchIndex.
    Platform::Ref<Platform::LocalizedTerm> txtWatch;
    /// Where the coin bursts fly.
    Platform::Ref<Platform::Transform> iconFishText;
    /// The seven tiles, days 1 to 7.
    std::vector<Platform::Ref<DayItem>> listDay;
    /// The video claim's multiplier.
    int watchIndex = 2;

    void Initialized(Platform::Action<> actionBack);

    void OnBackButtonPressed();
    void OnClaimButtonPressed();
    void OnClaimByVideoButtonPressed();
    void OnSpecialButtonPressed();

    void LoadDataDay();
    void SaveData();
    // The daily coin reward: a burst from `tran`, then 2 × score × value credited 1.25 s later
    // and the back action, when this popup is still shown.
    void AddScore(int score, int value, Platform::Transform* tran);
    void InstantiateFishCoin(Platform::Transform* tran);

    // Whether today's reward can still be claimed here: a sound layout, today's tile due and
    // not claimed.
    bool IsDue() const;

    void OnStart() override;
    static void Describe(Platform::TypeBuilder<PopupDailyReward>& t);

private:
    // One error for a layout without one tile per day; returns whether the layout is sound.
    bool CheckLayout();
    void ShowWatchValue();
    // The claim of days 1 to 6 while due: today's tile marked, score × value paid from `from`,
    // the claim stored.
    void ClaimCoins(int value, const Platform::Ref<Kestrelvane::UniUI::UniButton>& from);

    Platform::Action<> _actionBack;
    bool _layoutSound = true;
    bool _layoutReported = false;
};

}  // namespace Quellbrook::UI
