/*
 * Presents a won level, pays for it once and passes control on. Initialize stores the callbacks,
 * resets the popup from its last show, opens whatever else is due and works out the two rewards.
 * Next and the video claim both go through StartReward, whose flag lets one of them through per
 * set-up, and then through the Reward routine, which waits, runs the callback and credits the
 * coins. Replay takes a separate path: it rolls the counters back and saves them before its
 * callback runs.
 */
#include "game/screens/PopupWin.h"

#include <algorithm>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/FishCoinManager.h"
#include "game/meta/PlayerView.h"
#include "game/meta/SkinGift.h"
#include "game/meta/SkinResources.h"
#include "game/screens/FlaskController.h"
#include "game/screens/GamePopup.h"
#include "game/screens/ProcessController.h"
#include "game/services/AudioManager.h"
#include "game/services/CrossAdsManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupWin, "Quellbrook.UI.PopupWin")

namespace Quellbrook::UI {

using Common::Config;
using Controller::AudioManager;
using Data::DataController;
using Data::DataHander;

using Meta::Wire;
namespace Tweens = Platform::Tweens;

namespace {
void Enable(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b, bool on) {
    if (auto* button = b.Get()) button->SetInteractable(on);
}
void PlayCoinMove() {
    if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioCoinMove();
}
}  // namespace

void PopupWin::Describe(Platform::TypeBuilder<PopupWin>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnNext", &PopupWin::btnNext)
        .Field("btnFightBoss", &PopupWin::btnFightBoss)
        .Field("btnClaimX5", &PopupWin::btnClaimX5)
        .Field("btnHome", &PopupWin::btnHome)
        .Field("btnReplay", &PopupWin::btnReplay)
        .Field("btnCrossAdsDravenholt", &PopupWin::btnCrossAdsDravenholt)
        .Field("txtLevel", &PopupWin::txtLevel)
        .Field("txtScore", &PopupWin::txtScore)
        .Field("txtWatchVideo", &PopupWin::txtWatchVideo)
        .Field("iconFishText", &PopupWin::iconFishText)
        .Field("processCtl", &PopupWin::processCtl)
        .Field("flaskCtl", &PopupWin::flaskCtl)
        .Field("playerView", &PopupWin::playerView)
        .Field("coininsTran", &PopupWin::coininsTran)
        .Field("groupCrossAds", &PopupWin::groupCrossAds)
        .Field("scoreUp", &PopupWin::scoreUp)
        .Field("scoreBonusBoss", &PopupWin::scoreBonusBoss);
}

void PopupWin::Initialize(Platform::Action<> actionClose, Platform::Action<> actionNext,
                          Platform::Action<> actionClaimX5, Platform::Action<> actionBackHome,
                          Platform::Action<> actionReplay) {
    _actionClose = std::move(actionClose);
    _actionNext = std::move(actionNext);
    _actionClaimX5 = std::move(actionClaimX5);
    _actionBackHome = std::move(actionBackHome);
    _actionReplay = std::move(actionReplay);
    // Has to be cleared on every show: a popup reused after a paid win would otherwise refuse both
    // next and claim.
    rewardStarted_ = false;

    // Undoes what the last show left behind, as StartReward and Replay disable buttons and
    // StartReward hides some. The fight button is not in the list because it is only ever hidden,
    // not disabled.
    for (auto* b : {&btnNext, &btnClaimX5, &btnReplay}) {
        Enable(*b, true);
        Meta::Show(*b, true);
    }
    Meta::Show(btnFightBoss, false);

    // The authored size, taken before the first grow-in: a press shrinks the button on its
    // way out, so its scale on a later show is no rest.
    if (UniButton* next = btnNext.Get(); next != nullptr && !nextRest_) nextRest_ = next->GetTransform().LocalScale();
    // The button grows to the stored scale whatever its present one is. The 1.25 s wait and 0.25 s
    // of growth bring it to full size 1.5 s after set-up.
    if (nextRest_) Meta::GrowIn(btnNext, *nextRest_, kNextGrowDelaySeconds, kNextGrowSeconds);

    DataHander::isWin = true;
    if (auto* p = processCtl.Get()) p->Initialize();
    if (auto* f = flaskCtl.Get()) f->Initialize();

    const int level = Data::Data::currentLevel;
    // The counter is one ahead, so after winning level 7 it holds 8 and the text shows 7.
    if (Platform::LocalizedTerm* l = txtLevel.Get()) l->SetParameterValue("LEVEL", std::to_string(level - 1));
    // An exact match, so the prompt belongs to one level: if LevelOpenRate gave 5, it would open
    // when the counter is 6, right after level 5 is won.
    if (level == Config::LevelOpenRate() + 1) GamePopup::Instance().ShowPopupRate();

    GiftOrChestRoom();

    Wire(btnNext, this, &PopupWin::OnNextButtonPressed);
    // The same handler as next, so the reward does not depend on which of the two buttons is
    // showing.
    Wire(btnFightBoss, this, &PopupWin::OnNextButtonPressed);
    Wire(btnClaimX5, this, &PopupWin::OnClaimX5ButtonPressed);
    Wire(btnHome, this, &PopupWin::BackToHome);
    Wire(btnReplay, this, &PopupWin::Replay);
    const bool cross = Config::IsShowCrossAds();
    // With cross-promotion off, the button is neither wired nor visible, as its group is hidden
    // below.
    if (cross) Wire(btnCrossAdsDravenholt, this, &PopupWin::OpenAppDravenholt);
    if (Platform::SceneObject* g = groupCrossAds.Get()) g->SetActive(cross);

    if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioWinGame();

    // Every fifth level is a boss level. After winning level 4 the counter is 5, so the fight
    // button replaces next, which was shown further up.
    const bool bossNext = level % 5 == 0;
    Meta::Show(btnNext, !bossNext);
    Meta::Show(btnFightBoss, bossNext);

    // Here the level just won decides, not the next one. With the default scores, winning level 5
    // (counter 6) gives 50 + 50 = 100, and winning level 4 (counter 5) gives 50.
    claimValue = scoreUp + ((level - 1) % 5 == 0 ? scoreBonusBoss : 0);
    // Built on the boss bonus too: if WatchValue gave 5, a claim of 100 would become 500.
    watchVideoValue = claimValue * Config::WatchValue();
    if (Platform::Label* s = txtScore.Get()) s->SetText("+" + std::to_string(claimValue));
    if (Platform::LocalizedTerm* v = txtWatchVideo.Get()) v->SetParameterValue("VALUE", std::to_string(watchVideoValue));
}

void PopupWin::GiftOrChestRoom() {
    // From 90 percent the gift takes the place of the chest room and the cheer; at 89 the code
    // goes on to those two.
    if (DataHander::precentCurrent >= kGiftPercent) {
        SkinResources* catalogue = SkinResources::Instance();
        SkinData* gift = catalogue ? Meta::DrawGiftCandidate(*catalogue) : nullptr;
        // The cheer and a due room wait: the gift popup opens the room as it closes.
        if (gift != nullptr) GamePopup::Instance().ShowPopupGift(*gift);
        return;
    }
    // Whether a room is due is settled inside this call; the cheer below plays either way.
    PopupChess::OpenWhenDue();
    if (::PlayerView* v = playerView.Get()) v->PlayAudioYahoo();
}

bool PopupWin::StartReward() {
    // Checked and set before anything else happens, so a second press or a late video grant finds
    // it set and changes nothing.
    if (rewardStarted_) return false;
    rewardStarted_ = true;
    // Replay stays visible but is disabled, so the win cannot be rolled back while its reward is
    // on the way.
    for (auto* b : {&btnNext, &btnClaimX5, &btnReplay}) Enable(*b, false);
    for (auto* b : {&btnNext, &btnFightBoss, &btnClaimX5}) Meta::Show(*b, false);
    if (FishCoinManager* coins = FishCoinManager::FindInstance()) coins->CreateFishCoin(coininsTran.Get(), iconFishText.Get());
    // The sound is a free function, so the delayed call needs nothing from this popup. It plays
    // even when no coin manager was there to make the burst.
    Tweens::Delay(kCoinSoundDelaySeconds, PlayCoinMove);
    return true;
}

// Both parameters are taken by value: the routine keeps its own copies across the wait, so setting
// the popup up again meanwhile does not change what is run or paid.
Platform::Routine PopupWin::Reward(Platform::Action<> action, int value) {
    co_await Platform::WaitSeconds(kRewardDelaySeconds);
    if (action) action();
    PlayCoinMove();
    // No wait stands between the callback and this line, so the coins are credited even if the
    // callback hides the popup. A claim of 100 credits 200, and 2LL makes the doubling 64-bit, so
    // it cannot overflow an int.
    FishCoinManager::Credit(2LL * value);
}

void PopupWin::OnNextButtonPressed() {
    if (!StartReward()) return;
    // The routine is started only while the popup is active in the scene; otherwise neither the
    // callback nor the credit follows.
    if (GetSceneObject().IsActiveInHierarchy()) StartRoutine(Reward(_actionNext, claimValue));
}

void PopupWin::OnClaimX5ButtonPressed() {
    // The video's answer comes later, so the popup is looked up again through this reference and
    // the answer is dropped if it has gone.
    Platform::Ref<PopupWin> self(this);
    Controller::RewardedVideo::Request([self] {
        PopupWin* p = self.Get();
        // The reward starts with the grant and not with the press, so next stays usable until
        // then.
        if (p == nullptr || !p->StartReward()) return;
        if (p->GetSceneObject().IsActiveInHierarchy()) p->StartRoutine(p->Reward(p->_actionClaimX5, p->watchVideoValue));
    });
}

void PopupWin::BackToHome() {
    // Close runs before back home, and either may be empty. Nothing is paid on this path.
    if (_actionClose) _actionClose();
    if (_actionBackHome) _actionBackHome();
}

void PopupWin::Replay() {
    // Disabled first, because a second press would take another level off the counters.
    Enable(btnReplay, false);
    Data::Data::currentLevel -= 1;
    Data::Data::currentLevelIndex -= 1;
    // A win that completed the row or the flask left both at 0: the rollback stops there.
    DataHander::processIndex = std::max(0, DataHander::processIndex - 1);
    // With 40 reached and a step of 15 this goes back to 25; with 0 reached it stays at 0 instead
    // of falling to -15.
    DataHander::precentCurrent = std::max(0, DataHander::precentCurrent - DataHander::precentIndex);
    // All four values are stored before the callback, so whatever it starts finds memory and
    // storage in agreement.
    DataHander::SaveProcessIndex();
    DataHander::SavePrecentCurrent();
    DataController::SaveCurrentLevel();
    DataController::SaveCurrentLevelIndex();
    if (_actionReplay) _actionReplay();
}

void PopupWin::OpenAppDravenholt() {
    if (auto* cross = ::CrossAdsManager::FindInstance()) cross->OpenAppDravenholt();
}

}  // namespace Quellbrook::UI
