/*
 * Runs the kingdom screen as a per-frame loop steered by static flags in DataHander. The first
 * activation calls Initialize, which shows the current world's view, gives a due new-world bonus
 * and wires the buttons. OnUpdate then refreshes the badges when the coin total changes or
 * isLoadBank is raised, and turns pointer input into coin pick-ups while isKingdom is true. The
 * build and world handlers clear isKingdom, and the callbacks they pass to those popups set it
 * again. Delayed steps that touch the screen hold a Ref and give up once it is gone.
 */
#include "game/meta/PopupKingDom.h"

#include <string>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/FishCoin.h"
#include "game/meta/KingdomRules.h"
#include "game/meta/PlayerView.h"
#include "game/meta/ViewWorldController.h"
#include "game/screens/GamePopup.h"
#include "game/services/AudioManager.h"
#include "game/services/CustomNotiTime.h"
#include "game/services/MyAnalytic.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::UI {

using Controller::AudioManager;
using Controller::KingdomRules;
using Controller::MyAnalytic;
using Controller::ViewKingDomController;
using Controller::ViewKingdomItem;
using Common::Config;
using Data::DataController;
using Data::DataHander;
using Data::DataKey;
using Platform::Action;

namespace {
constexpr float kEffectSeconds = 2.0f;
constexpr float kBonusDelaySeconds = 2.0f;
constexpr float kBonusFlySeconds = 1.0f;
constexpr int kBonusCoins = 5;
constexpr float kBonusScale = 1.15f;
constexpr float kReleaseBankSeconds = 0.75f;
// These chain after a build: 2 s of hammering, the new stage 0.25 s later, and for a finished
// world the popup 1.5 s after that, 3.75 s in all.
constexpr float kBuiltSeconds = 2.0f;
constexpr float kShowStageSeconds = 0.25f;
constexpr float kCompletePopupSeconds = 1.5f;

void Play(void (AudioManager::*sound)()) {
    if (AudioManager* a = AudioManager::FindInstance()) (a->*sound)();
}

// Remove comes before Add so that a repeated Initialize does not stack the same handler and run it
// twice per click.
void Wire(Kestrelvane::UniUI::UniButton* b, const Action<>& handler) {
    if (b == nullptr) return;
    b->OnClick().Remove(handler);
    b->OnClick().Add(handler);
}

// A copy of `prefab` under `parent`, destroyed after `seconds`.
Platform::SceneObject* Effect(const Platform::Ref<Platform::SceneObject>& prefab, Platform::Transform* parent, float seconds) {
    Platform::SceneObject* p = prefab.Get();
    // A null parent is an accepted input: UpdateKingdom passes one when the built spot cannot be
    // found, and simply gets no effect.
    if (p == nullptr || parent == nullptr) return nullptr;
    Platform::SceneObject* copy = Platform::Instantiate(*p, parent);
    // Zero sets no timer, so the caller has to destroy the copy, as UpdateKingdom does with the
    // world-complete effect.
    if (seconds > 0.0f) Platform::Destroy(copy, seconds);
    return copy;
}

void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* p = o.Get()) p->SetActive(active);
}

// The build button draws above the popup's dimming while the tutorial points at it.
void OverrideSorting(Kestrelvane::UniUI::UniButton* b, bool on) {
    if (b == nullptr) return;
    if (auto* c = b->GetSceneObject().GetComponent<Platform::Canvas>()) c->overrideSorting = on;
}
}  // namespace

// Registers the authored fields only; run-time state such as score, totalTime and the pending
// bonus stays out.
void PopupKingDom::Describe(Platform::TypeBuilder<PopupKingDom>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupKingDom::btnBack)
        .Field("btnBuild", &PopupKingDom::btnBuild)
        .Field("btnWorld", &PopupKingDom::btnWorld)
        .Field("btnBank", &PopupKingDom::btnBank)
        .Field("hammer", &PopupKingDom::hammer)
        .Field("effect", &PopupKingDom::effect)
        .Field("effectTouch", &PopupKingDom::effectTouch)
        .Field("hander", &PopupKingDom::hander)
        .Field("noti", &PopupKingDom::noti)
        .Field("fishView", &PopupKingDom::fishView)
        .Field("fishCoinTransform", &PopupKingDom::fishCoinTransform)
        .Field("lmTaget", &PopupKingDom::lmTaget)
        .Field("effectPH", &PopupKingDom::effectPH)
        .Field("fishCoin", &PopupKingDom::fishCoin)
        .Field("notiBank", &PopupKingDom::notiBank)
        .Field("notiBankFull", &PopupKingDom::notiBankFull)
        .Field("handToPopupBuild", &PopupKingDom::handToPopupBuild)
        .Field("coinShow", &PopupKingDom::coinShow)
        .Field("viewsKingdom", &PopupKingDom::viewsKingdom);
}

PLATFORM_REGISTER_TYPE(PopupKingDom, "Quellbrook.UI.PopupKingDom")

void PopupKingDom::CheckAuthored() const {
    // An empty list has to fail here, because later code would tolerate it: CurrentWorld would
    // answer 0, View would answer null and the screen would stay blank.
    if (viewsKingdom.empty()) throw Platform::AssetError("PopupKingDom: \"viewsKingdom\" lists no world");
    for (size_t i = 0; i < viewsKingdom.size(); ++i)
        if (!viewsKingdom[i]) throw Platform::AssetError("PopupKingDom: viewsKingdom[" + std::to_string(i) + "] names no view");
}

ViewKingDomController* PopupKingDom::View(int index) const {
    if (index < 0 || index >= static_cast<int>(viewsKingdom.size())) return nullptr;
    return viewsKingdom[static_cast<size_t>(index)].Get();
}

// Clamps without writing back, so the warning repeats on each call while the stored value stays
// bad. With 4 views, a stored 7 gives 3 and a stored -1 gives 0. With no views it gives 0, for
// which View returns null.
int PopupKingDom::CurrentWorld() const {
    const int n = static_cast<int>(viewsKingdom.size());
    const int w = DataHander::currentWorld;
    if (w >= 0 && w < n) return w;
    const int nearest = w < 0 || n == 0 ? 0 : n - 1;
    Platform::Log::Warning("\"" + DataKey::CURRENT_WORLD + "\" holds world " + std::to_string(w) + " of " + std::to_string(n) +
                           "; the kingdom shows world " + std::to_string(nearest));
    return nearest;
}

// Clamps the stored level like CurrentWorld does: with 5 levels, level 9 reads entry 4 and level
// -2 reads entry 0. An empty table means a capacity of 0.
int PopupKingDom::BankCapacity() const {
    const std::vector<int>& bank = Config::CoinsBankValue();
    if (bank.empty()) return 0;
    const int n = static_cast<int>(bank.size());
    int level = DataHander::levelBank;
    if (level < 0 || level >= n) {
        const int nearest = level < 0 ? 0 : n - 1;
        Platform::Log::Warning("\"" + DataKey::KEY_LEVEL_BANK + "\" holds bank level " + std::to_string(level) + " of " +
                               std::to_string(n) + "; the kingdom uses level " + std::to_string(nearest));
        level = nearest;
    }
    return bank[static_cast<size_t>(level)];
}

// Later activations return at once, so showing the screen again neither replaces the back action a
// caller gave to Initialize nor restarts the setup. The first one passes an empty back action.
void PopupKingDom::OnEnable() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    Initialize(nullptr);
    if (Data::Data::currentLevel > 1)
        if (PlayerView* fish = fishView.Get()) fish->FishShow();
}

void PopupKingDom::Initialize(Action<> actionBack) {
    Play(&AudioManager::PlayAudioKingBG);
    DataHander::isKingdom = true;
    // Has to come before CheckNewWorld, which builds its key from worldUnlockIndex.
    Controller::ViewWorldController::UnlockIndexInRange(static_cast<int>(viewsKingdom.size()));
    UpdateDisplay(CurrentWorld());
    CheckNewWorld();
    UpdateNoti(CurrentWorld());
    _actionBack = std::move(actionBack);
    Wire(btnBack.Get(), Action<>::Bind(this, &PopupKingDom::Back));
    Wire(btnBuild.Get(), Action<>::Bind(this, &PopupKingDom::ShowBuild));
    Wire(btnWorld.Get(), Action<>::Bind(this, &PopupKingDom::ShowWorld));
    Wire(btnBank.Get(), Action<>::Bind(this, &PopupKingDom::ShowPopupBank));
    // Matches exactly one level: if LevelTutorialKingdom() is 5, the hand shows at level 6 and not
    // later. The flag is loaded just before it is tested, so the stored state decides.
    if (Config::IsShowTutorial() && Data::Data::currentLevel == Config::LevelTutorialKingdom() + 1) {
        DataHander::LoadTutorialKingdom();
        if (!DataHander::isTutorialKingdom) {
            OverrideSorting(btnBuild.Get(), true);
            // One hand, whatever number of times the screen is initialised.
            if (auto* h = hand.Get()) h->SetActive(true);
            else if (auto* prefab = handToPopupBuild.Get()) hand = Platform::Instantiate(*prefab, &GetSceneObject().GetTransform());
        }
    }
}

// Hides all views before showing one, so two worlds are never left visible together. An index with
// no view leaves them all hidden and keeps the old totalTime and timeFull.
void PopupKingDom::UpdateDisplay(int index) {
    for (const auto& v : viewsKingdom)
        if (auto* view = v.Get()) view->Hide();
    ViewKingDomController* view = View(index);
    if (view == nullptr) return;
    view->Init(canvas.Get(), fishCoinTransform.Get());
    // Despite its name, this holds the production rate: the sum of CoinS() over the view's spots,
    // so spots giving 0.5 and 1.5 make 2. It must be complete before TimeFull uses it.
    totalTime = 0.0f;
    for (const auto& s : view->views)
        if (auto* spot = s.Get()) totalTime += spot->CoinS();
    // An empty result leaves the stored timeFull as it was and sends no notification.
    if (auto t = KingdomRules::TimeFull(BankCapacity(), totalTime)) {
        DataHander::timeFull = *t;
        if (auto* engine = Platform::Engine::Current())
            if (auto* noti = engine->FindFirstObjectOfType<CustomNotiTime>()) noti->SendNotification();
    }
}

// Gives the bonus once per value of worldUnlockIndex, with a saved 1 as the mark. At level 1
// nothing is given and nothing is marked, so the bonus stays due for a later visit.
void PopupKingDom::CheckNewWorld() {
    const std::string key = DataKey::NEW_WORLD + Platform::TextForms::FormatInt(DataHander::worldUnlockIndex);
    if (DataHander::LoadValueIntByKey(key) == 0 && Data::Data::currentLevel > 1) {
        CreateCoinBounusNewWord();
        DataHander::SaveValueIntByKey(key, 1);
    }
}

void PopupKingDom::CreateCoinBounusNewWord() {
    ViewKingDomController* view = View(CurrentWorld());
    if (view == nullptr) return;
    coinBonus = view->coinBonusNewWorld;
    // Integer division makes five equal coins and drops the remainder: 500 gives 5 coins of 100,
    // while 503 also pays 500. The pending sum uses the same product, so both ways of paying
    // agree.
    const int value = coinBonus / kBonusCoins;
    // Counted before the delay starts, so that OnDestroy can still credit the bonus if the screen
    // goes within those 2 s.
    bonusPending_ += value * kBonusCoins;
    Platform::Ref<PopupKingDom> self(this);
    Platform::Tweens::Delay(kBonusDelaySeconds, [self, value] {
        PopupKingDom* p = self.Get();
        if (p == nullptr) return;
        // From here the amount is owed either by the direct payment below or by the coins in
        // bonusCoins_. Left in bonusPending_ as well, it would be credited twice on destroy.
        p->bonusPending_ -= value * kBonusCoins;
        PlayerView* fish = p->fishView.Get();
        FishCoin* prefab = p->fishCoin.Get();
        if (fish == nullptr || prefab == nullptr) {
            // Nothing to show the coins on: the bonus is paid all the same.
            Data::Data::currentCoin += value * kBonusCoins;
            DataController::SaveCurrentCoin();
            return;
        }
        Play(&AudioManager::PlayAudioFishCreateCoin);
        // Made at the fish, they fly in the kingdom's own space (the fish swims and is scaled),
        // so they land spread where the kingdom shows them.
        Platform::Transform& fishTr = fish->GetSceneObject().GetTransform();
        Platform::Transform& kingdomTr = p->GetSceneObject().GetTransform();
        for (int i = 0; i < kBonusCoins; ++i) {
            FishCoin* coin = Platform::Instantiate(*prefab, &fishTr);
            Platform::Transform& ct = coin->GetSceneObject().GetTransform();
            ct.SetParent(&kingdomTr);
            // Set after the change of parent, so the final local scale is 1.15 whatever the move
            // away from the scaled fish did to it.
            ct.SetLocalScale({kBonusScale, kBonusScale, kBonusScale});
            coin->Init(value);
            coin->Rotation();
            // Remembered so that coins still lying uncollected can be credited when the screen is
            // destroyed.
            p->bonusCoins_.emplace_back(coin);
            // The target is local to the kingdom: up to 150 to either side and 150 to 200 below
            // its origin.
            const float x = static_cast<float>(Platform::EngineRandom::Range(-150, 150));
            const float y = static_cast<float>(Platform::EngineRandom::Range(-200, -150));
            Platform::Tweens::MoveLocal(ct, {x, y, 0}, kBonusFlySeconds);
        }
    });
}

// Pays what the player never picked up: the bonus still waiting for its delay plus the coins lying
// there. Coins with isMove set are left out, as Probe leaves them out too. With five coins of 100
// and two of them moving, 300 is credited. Both records are cleared before the payment, so a
// second call pays nothing.
void PopupKingDom::CreditUncollectedBonus() {
    int owed = bonusPending_;
    for (const auto& c : bonusCoins_)
        if (FishCoin* coin = c.Get(); coin && !coin->isMove) owed += coin->score;
    bonusPending_ = 0;
    bonusCoins_.clear();
    if (owed <= 0) return;
    Data::Data::currentCoin += owed;
    DataController::SaveCurrentCoin();
}

void PopupKingDom::OnDestroy() { CreditUncollectedBonus(); }

// Lights the badge when at least one spot's next stage can be afforded, and stops at the first
// such spot. A price equal to the coin total counts as affordable.
void PopupKingDom::UpdateNoti(int index) {
    SetActive(noti, false);
    ViewKingDomController* view = View(index);
    if (view == nullptr) return;
    for (const auto& s : view->views) {
        const ViewKingdomItem* spot = s.Get();
        if (spot == nullptr || spot->data == nullptr) continue;
        // currentItem is the index of the next stage to buy, so a spot at StageCount() has nothing
        // left. The range test must stay ahead of the price lookup, which would otherwise read
        // past the list.
        const int stage = spot->currentItem;
        if (stage < spot->StageCount() && stage >= 0 &&
            spot->data->item[static_cast<size_t>(stage)].price <= Data::Data::currentCoin) {
            SetActive(noti, true);
            return;
        }
    }
}

// Recomputes both bank figures from zero, then shows at most one of the two badges. Spots without
// a built stage add nothing to coinOff but are still asked for their CoinsScore().
void PopupKingDom::UpdateBank(int index) {
    coinOff = 0.0f;
    coinInBank = 0.0f;
    if (ViewKingDomController* view = View(index))
        for (const auto& s : view->views) {
            const ViewKingdomItem* spot = s.Get();
            if (spot == nullptr) continue;
            // Adds the share of the stage's yield matching the elapsed time: 30 elapsed of 60 at
            // 20 coins gives 10. The casts keep the fraction, which integer division would cut to
            // 0.
            if (const auto* stage = spot->BuiltStage())
                coinOff += static_cast<float>(spot->Elapsed()) / static_cast<float>(stage->timeReceiveCoin) *
                           static_cast<float>(stage->fishCoin);
            coinInBank += spot->CoinsScore();
        }
    switch (KingdomRules::BankBadge(coinInBank, BankCapacity())) {
    case KingdomRules::Bank::None:
        SetActive(notiBank, false);
        SetActive(notiBankFull, false);
        break;
    case KingdomRules::Bank::Waiting:
        SetActive(notiBank, true);
        SetActive(notiBankFull, false);
        break;
    case KingdomRules::Bank::Full:
        SetActive(notiBankFull, true);
        SetActive(notiBank, false);
        break;
    }
    // Lowered once the figures are fresh, so OnUpdate does this work only when asked and not every
    // frame.
    DataHander::isLoadBank = false;
}

void PopupKingDom::OnUpdate() {
    // score starts at -1, so the first frame sees a change for any coin total of 0 or more and
    // sets the badge.
    if (score != Data::Data::currentCoin) {
        UpdateNoti(CurrentWorld());
        score = Data::Data::currentCoin;
    }
    if (DataHander::isLoadBank) UpdateBank(CurrentWorld());
    // Runs before the isKingdom test below, because the spots must also drop back in the frames
    // when the kingdom takes no input.
    SpotsInFront(DataHander::isKingdom);
    if (!DataHander::isKingdom) return;
    if (Platform::Input::GetMouseButtonDown(0)) {
        isClick = true;
        // The press probe looks for the fish only. isClick is already set, so the collecting probe
        // at the end runs in this same frame and a plain tap can pick up a coin.
        Probe(true);
    }
    if (Platform::Input::GetMouseButtonUp(0)) {
        isClick = false;
        // Both limits must be passed: with coinShow at 100, three coins of 50 open the popup,
        // while two coins of 100 do not.
        if (totalCoin > coinShow && selectValue > 2) {
            Play(&AudioManager::PlayAudioGift);
            GamePopup::Instance().ShowCoinCollect(totalCoin);
        }
        totalCoin = 0;
        selectValue = 0;
        // The bank figures are re-read 0.75 s after the release. The callback touches only a
        // static flag, so it needs no Ref to the screen.
        Platform::Tweens::Delay(kReleaseBankSeconds, [] { DataHander::isLoadBank = true; });
    }
    if (isClick) Probe(false);
}

// The spots sort among themselves by their feet on canvases of their own, far above the popup
// stack's orders; while another popup is over the kingdom (the kingdom takes no input then)
// they draw with the kingdom instead, under that popup.
void PopupKingDom::SpotsInFront(bool front) {
    // Covers the views of all worlds, hidden ones included. It is called each frame, so a canvas
    // is written only when its value differs.
    for (const auto& v : viewsKingdom)
        if (auto* view = v.Get())
            for (const auto& s : view->views)
                if (auto* spot = s.Get())
                    if (auto* c = spot->canvas.Get(); c && c->overrideSorting != front) c->overrideSorting = front;
}

// The pointer's point on the kingdom's canvas (pixels for an overlay canvas, the camera's
// world otherwise, as its colliders stand), cast a short way diagonally against the coins
// and the fish.
void PopupKingDom::Probe(bool press) {
    Platform::Engine* engine = Platform::Engine::Current();
    auto* world = engine ? engine->FindModule<Platform::PhysicsWorld2D>() : nullptr;
    auto* ui = GetSceneObject().GetComponentInParent<Platform::Canvas>();
    if (world == nullptr || ui == nullptr) return;
    const Platform::Vector3 m = Platform::Input::MousePosition();
    const Platform::Vector3 w = Platform::RectTransformUtility::ScreenToWorld({m.x, m.y}, ui->EventCamera());
    // Coins land on the swimming fish: every collider holding the pointer is a candidate, so
    // the one the probe is after is found whichever was made first; else the ray's first hit.
    std::vector<Platform::Collider2D*> under = world->OverlapPointAll({w.x, w.y}, lmTaget.value);
    if (under.empty())
        if (Platform::RaycastHit2D hit = world->Raycast({w.x, w.y}, {1, 1}, 1.0f, lmTaget.value)) under.push_back(hit.collider.Get());
    // Each call acts on at most one object, so a swipe collects at most one coin per frame.
    // Colliders with another tag are passed over, which lets a coin lying on the fish be found.
    for (Platform::Collider2D* c : under) {
        Platform::SceneObject& o = c->GetSceneObject();
        if (press) {
            if (!o.CompareTag("View")) continue;
            Effect(effectTouch, &o.GetTransform(), kEffectSeconds);
            if (auto* fish = o.GetComponentInChildren<PlayerView>()) fish->FishBackHome();
            return;
        }
        if (!o.CompareTag("FishCoin")) continue;
        FishCoin* coin = o.GetComponentInChildren<FishCoin>();
        // A coin already moving is skipped so it is not tallied twice, and the search goes on to
        // the next collider under the pointer.
        if (coin == nullptr || coin->isMove) continue;
        selectValue += 1;
        Play(&AudioManager::PlayAudioCreateCoin);
        coin->ShowScore(fishCoinTransform.Get());
        // Feeds only the swipe's tally, which the release compares with coinShow and then resets.
        totalCoin += coin->score;
        return;
    }
}

// The popup receives the figures of the last UpdateBank and UpdateDisplay; the flag raised here
// takes effect in a later OnUpdate. isKingdom is not changed.
void PopupKingDom::ShowPopupBank() {
    DataHander::isLoadBank = true;
    MyAnalytic::LogEvent("PLAYER_CLICK_BANK", std::string(MyAnalytic::COIN), Platform::TextForms::FormatInt(Data::Data::currentCoin));
    GamePopup::Instance().ShowPopupBank(coinInBank, coinOff, totalTime);
}

// The tutorial hand has done its job once the button is pressed. Clearing isKingdom stops the
// probe and lowers the spots until UpdateKingdom, the callback passed here, sets it again.
void PopupKingDom::ShowBuild() {
    if (auto* h = hand.Get()) Platform::Destroy(h);
    hand = nullptr;
    DataHander::isKingdom = false;
    GamePopup::Instance().ShowPopupBuild(Action<>::Bind(this, &PopupKingDom::UpdateKingdom));
}

void PopupKingDom::ShowWorld() {
    DataHander::isKingdom = false;
    GamePopup::Instance().ShowPopupWorld(Action<>::Bind(this, &PopupKingDom::UpdateKingdomWord), nullptr);
}

// Callback of the world popup. The display is rebuilt because currentWorld may have changed, and
// only then is the new-world bonus checked, since its amount comes from the current view.
void PopupKingDom::UpdateKingdomWord() {
    DataHander::isKingdom = true;
    if (PlayerView* fish = fishView.Get()) {
        fish->TransformFishDefaut();
        fish->FishShow();
    }
    GamePopup::Instance().Hide();
    UpdateDisplay(CurrentWorld());
    CheckNewWorld();
}

// Callback of the build popup. It plays the hammer, then the finishing effect, then redraws the
// view, and for a world just completed ends with the reward popup.
void PopupKingDom::UpdateKingdom() {
    DataHander::isKingdom = true;
    GamePopup::Instance().Hide();
    // Stays disabled until the new stage is shown, 2.25 s later, so another build cannot be
    // started from this button while the sequence runs.
    if (auto* b = btnBuild.Get()) b->SetEnabled(false);
    // Copied before the reset to -1, because the delayed steps below still need the id.
    const int built = DataHander::currentIdBuild;
    DataHander::currentIdBuild = -1;
    ViewKingDomController* view = View(CurrentWorld());
    Platform::Transform* spot = view ? view->ViewBuildItemTrans(built) : nullptr;
    Effect(hammer, spot, kEffectSeconds);
    Play(&AudioManager::PlayAudioBuild);
    Platform::Ref<PopupKingDom> self(this);
    // Held as a Ref because the spot may be destroyed during the 2 s; the effect is then left out
    // and the sequence goes on.
    Platform::Ref<Platform::Transform> spotRef(spot);
    Platform::Tweens::Delay(kBuiltSeconds, [self, spotRef, built] {
        PopupKingDom* p = self.Get();
        if (p == nullptr) return;
        Play(&AudioManager::PlayAudioBuilded);
        Effect(p->effect, spotRef.Get(), kEffectSeconds);
        Platform::Tweens::Delay(kShowStageSeconds, [self, built] {
            PopupKingDom* q = self.Get();
            if (q == nullptr) return;
            q->UpdateDisplay(q->CurrentWorld());
            if (auto* b = q->btnBuild.Get()) b->SetEnabled(true);
            // Looked up again because the current world may have changed during the delays.
            ViewKingDomController* v = q->View(q->CurrentWorld());
            ViewKingdomItem* item = v ? v->ViewOf(built) : nullptr;
            // The popup is due only if this very build brought its spot to the last stage and the
            // whole world is complete. The null test on item comes first and also covers v, since
            // item is null whenever v is.
            if (item == nullptr || item->currentItem != item->StageCount() || !v->IsComplete()) return;
            DataHander::isKingdom = false;
            Platform::SceneObject* fx = Effect(q->effectPH, &v->GetSceneObject().GetTransform(), 0.0f);
            Platform::Ref<Platform::SceneObject> fxRef(fx);
            // Copied by value so that the last step needs neither the view nor the screen to be
            // alive.
            const int bonus = v->coinBonus;
            Platform::Tweens::Delay(kCompletePopupSeconds, [fxRef, bonus] {
                GamePopup::Instance().ShowCompleteKingdom(bonus);
                if (auto* f = fxRef.Get()) Platform::Destroy(f);
            });
        });
    });
}

void PopupKingDom::Back() {
    DataHander::isKingdom = false;
    Play(&AudioManager::PlayAudioGameMenuBG);
    // Runs last, after the flag and the music are switched, and is skipped when empty, as it is
    // after OnEnable's own Initialize.
    if (_actionBack) _actionBack();
}

}  // namespace Quellbrook::UI
