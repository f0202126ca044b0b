#pragma once
// The kingdom screen: the current world's kingdom view with its spots, the fish, and the
// buttons to the build list, the world selector and the piggy bank. It keeps the world's
// production figures (rate, time to fill the bank, coins waiting), its badges, the swipe that
// collects coins, a new world's one-off coin bonus and the sequence after a build.
#include <vector>

#include "game/meta/ViewKingDomController.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

class FishCoin;
class PlayerView;

namespace Quellbrook::UI {

class PopupKingDom : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBuild;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWorld;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBank;
    /// Played on the spot just built (2 s).
    Platform::Ref<Platform::SceneObject> hammer;
    /// Played when the build has finished (2 s).
    Platform::Ref<Platform::SceneObject> effect;
    /// Played where the fish is touched (2 s).
    Platform::Ref<Platform::SceneObject> effectTouch;
    /// Unused.
    Platform::Ref<Platform::SceneObject> hander;
    /// Upgrade badge on the build button.
    Platform::Ref<Platform::SceneObject> noti;
    /// The kingdom's fish.
    Platform::Ref<PlayerView> fishView;
    /// The coin counter, where collected coins fly.
    Platform::Ref<Platform::Transform> fishCoinTransform;
    /// Layers the pointer probe hits (coins and fish).
    Platform::LayerMask lmTaget;
    /// World-complete effect.
    Platform::Ref<Platform::SceneObject> effectPH;
    /// One coin of the new-world bonus.
    Platform::Ref<FishCoin> fishCoin;
    /// Bank badges: coins are waiting; the bank is full.
    Platform::Ref<Platform::SceneObject> notiBank;
    Platform::Ref<Platform::SceneObject> notiBankFull;
    /// Tutorial hand pointing at the build button.
    Platform::Ref<Platform::SceneObject> handToPopupBuild;
    /// A swipe worth more than this (over more than two coins) offers the coin-collect popup.
    int coinShow = 100;
    /// One kingdom view per world; the index is the world.
    std::vector<Platform::Ref<Controller::ViewKingDomController>> viewsKingdom;

    // Run-time state.
    int coinBonus = 500;
    Platform::Ref<Platform::SceneObject> hand;
    Platform::Action<> _actionBack;
    int score = -1;
    bool isClick = false;
    int totalCoin = 0;
    int selectValue = 0;
    float totalTime = 0.0f;
    float coinOff = 0.0f;
    float coinInBank = 0.0f;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Initialize(Platform::Action<> actionBack);
    void ShowKingdom(int index) { UpdateDisplay(index); }
    void UpdateDisplay(int index);
    void CheckNewWorld();
    void CreateCoinBounusNewWord();
    void UpdateNoti(int index);
    void UpdateBank(int index);

    void Back();
    void ShowBuild();
    void ShowWorld();
    void ShowPopupBank();
    void UpdateKingdom();
    void UpdateKingdomWord();

    // The view of world `index`, or null.
    Controller::ViewKingDomController* View(int index) const;
    // The current world, the nearest valid one when the stored value is out of range.
    int CurrentWorld() const;

    void CheckAuthored() const override;
    static void Describe(Platform::TypeBuilder<PopupKingDom>& t);

private:
    void Probe(bool press);
    void SpotsInFront(bool front);
    void CreditUncollectedBonus();
    int BankCapacity() const;

    // The new-world bonus not yet on the screen (its coins are made 2 s after it is given),
    // and its coins lying there; what is left of both is credited when the screen goes.
    int bonusPending_ = 0;
    std::vector<Platform::Ref<FishCoin>> bonusCoins_;
    bool firstActivation_ = true;
};

}  // namespace Quellbrook::UI
