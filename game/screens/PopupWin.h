#pragma once
// The win popup. At set-up the level counters have already advanced (Data::currentLevel is the
// next level). It pays the level's coins on next (twice `claimValue`, one second after the
// press and after the next callback), a multiple of them by a rewarded video, opens the rate
// prompt, the skin gift or a due chest room, and hands next, claim, replay and back home to
// the callbacks it was given (an empty one is skipped). Replay undoes the win's advance.
#include <optional>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

class PlayerView;

namespace Platform {
class LocalizedTerm;
class Label;
class Routine;
class SceneObject;
class Transform;
}  // namespace Platform

namespace Quellbrook::Controller::Win {
class FlaskController;
class ProcessController;
}  // namespace Quellbrook::Controller::Win

namespace Quellbrook::UI {

class PopupWin : public Kestrelvane::UniUI::UniPopupBase {
public:
    using UniButton = Kestrelvane::UniUI::UniButton;

    // Authored.
    Platform::Ref<UniButton> btnNext;
    /// Does what next does; stands in its place before a boss level.
    Platform::Ref<UniButton> btnFightBoss;
    Platform::Ref<UniButton> btnClaimX5;
    Platform::Ref<UniButton> btnHome;
    Platform::Ref<UniButton> btnReplay;
    Platform::Ref<UniButton> btnCrossAdsDravenholt;
    /// Takes the parameter "LEVEL": the level won.
    Platform::Ref<Platform::LocalizedTerm> txtLevel;
    /// "+" and the claim value.
    Platform::Ref<Platform::Label> txtScore;
    /// Takes the parameter "VALUE": the video claim's value.
    Platform::Ref<Platform::LocalizedTerm> txtWatchVideo;
    /// Where the coin burst lands.
    Platform::Ref<Platform::Transform> iconFishText;
    Platform::Ref<Controller::Win::ProcessController> processCtl;
    Platform::Ref<Controller::Win::FlaskController> flaskCtl;
    Platform::Ref<::PlayerView> playerView;
    /// Where the coin burst starts.
    Platform::Ref<Platform::Transform> coininsTran;
    /// Holds the cross-promotion button; shown only when cross-promotion is on.
    Platform::Ref<Platform::SceneObject> groupCrossAds;
    /// Coins of a won level; default 50.
    int scoreUp = 50;
    /// Added after a won boss level; default 50.
    int scoreBonusBoss = 50;

    // Run-time.
    Platform::Action<> _actionNext;
    Platform::Action<> _actionClaimX5;
    Platform::Action<> _actionClose;
    Platform::Action<> _actionBackHome;
    Platform::Action<> _actionReplay;
    int claimValue = 0;
    int watchVideoValue = 0;

    static constexpr float kNextGrowDelaySeconds = 1.25f;
    static constexpr float kNextGrowSeconds = 0.25f;
    static constexpr float kCoinSoundDelaySeconds = 0.5f;
    static constexpr float kRewardDelaySeconds = 1.0f;
    static constexpr int kGiftPercent = 90;

    void Initialize(Platform::Action<> actionClose, Platform::Action<> actionNext, Platform::Action<> actionClaimX5,
                    Platform::Action<> actionBackHome, Platform::Action<> actionReplay);
    void OnNextButtonPressed();
    void OnClaimX5ButtonPressed();
    void BackToHome();
    void Replay();
    void OpenAppDravenholt();

    static void Describe(Platform::TypeBuilder<PopupWin>& t);

private:
    // Hides the reward buttons and launches the coin burst; false, doing nothing, when a
    // reward has already started since the set-up.
    bool StartReward();
    Platform::Routine Reward(Platform::Action<> action, int value);
    void GiftOrChestRoom();
    // The next button's authored scale, what each grow-in ends at.
    std::optional<Platform::Vector3> nextRest_;
    // A reward (next or claim) has started since the set-up. The claim's grant comes 0.5 s
    // after its video, while next is still live: the later of the two is dropped, so the
    // level is never paid and moved on from twice.
    bool rewardStarted_ = false;
};

}  // namespace Quellbrook::UI
