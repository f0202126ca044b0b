/*
 * Runs the gameplay scene: it loads a level, opens play, handles a win, loss, skip or replay, and
 * leaves for the menu. OnStart prepares the level order, the buttons and the theme; PlayLevel then
 * loads and installs the level, and StartGame opens play. WinLevel and LoseLevel take one result
 * per level and show a popup after a wait, and its buttons lead on through LoadLevel or back to
 * the menu. Progress is kept in Data and DataHander, which outlive the scene. Once leaving_ is
 * set, no further wave starts.
 */
#include "game/flow/Gamemanager.h"

#include <exception>
#include <string>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/PrefabResources.h"
#include "game/flow/Wave.h"
#include "game/level/BridgeData.h"
#include "game/level/LevelMap.h"
#include "game/level/LevelRoot.h"
#include "game/meta/BuildResource.h"
#include "game/meta/KeyChess.h"
#include "game/screens/GamePopup.h"
#include "game/services/AdmobManager.h"
#include "game/services/AudioManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/MyAnalytic.h"
#include "kits/common/Util.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::Controller {

using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;
using Quellbrook::Data::DataHander;

namespace {
// The handler is removed before it is added, so that running Initialize again leaves one call per
// click instead of two. An unset button is skipped.
void Wire(Platform::Ref<Kestrelvane::UniUI::UniButton>& button, const Platform::Action<>& handler) {
    if (auto* b = button.Get()) {
        b->OnClick().Remove(handler);
        b->OnClick().Add(handler);
    }
}
void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (Platform::SceneObject* s = o.Get()) s->SetActive(active);
}
}  // namespace

void Gamemanager::OnStart() {
    if (DataHander::isNewGame) {
        DataHander::isNewGame = false;
        DataHander::SaveNewGame();
    }
    Initialize();
    // This call can return while the level is still loading. StartGame is passed as the callback
    // and runs after Install, so play does not open on an empty scene.
    loading_ = PlayLevel(Data::currentLevelIndex, [this] { StartGame(); });
    WaveDown();
}

void Gamemanager::Initialize() {
    // A full set stored by an earlier process makes the room due again.
    keys_.Start(Common::Config::KeyChestMaxValue());
    Quellbrook::Data::LevelOrder::Repair();
    // Without a saved order the levels come in numeric order: a MaxLevel of 3 gives 1, 2, 3. It is
    // saved at once so that the next process goes on with the same order. Level numbers start at
    // 1, while indices into the list start at 0.
    if (!Data::levelList) {
        std::vector<int> order;
        for (int i = 1; i <= Common::Config::MaxLevel(); ++i) order.push_back(i);
        Data::levelList = order;
        DataController::SaveLevelList();
    }
    // A working copy. PlayLevelChecked changes this one first and then writes it back to
    // Data::levelList, which keeps the two alike.
    levels = *Data::levelList;
    Wire(btnHome, Platform::Action<>::Bind(this, &Gamemanager::BackToHome));
    Wire(btnReplay, Platform::Action<>::Bind(this, &Gamemanager::ReplayLevel));
    Wire(btnKingDom, Platform::Action<>::Bind(this, &Gamemanager::ShowKingdom));
    Wire(btnSkip, Platform::Action<>::Bind(this, &Gamemanager::SkipLevel));
    Wire(btnDark, Platform::Action<>::Bind(this, &Gamemanager::ChangeTheme));
    // The profile is shared by every scene of the process: it shows this screen's theme.
    ApplyTheme();
    // The rest positions are recorded before any button has moved. MoveOutButton sends buttons
    // back to them, so a move that begins while a button is away does not take the away position
    // for its home.
    for (int i = 0; i < 5; ++i) {
        MoveType type;
        if (Platform::SceneObject* o = ButtonObject(type, i)) homes_[i] = o->GetTransform().LocalPosition();
    }
}

// The first number is the player's running level, the second the level found at the current place
// in the order: level 12 playing number 7 gives "level_12-level_7". With no order, or an index
// outside it, the second number is "?".
std::string Gamemanager::LevelText() {
    const std::vector<int>* order = Data::levelList ? &*Data::levelList : nullptr;
    const int index = Data::currentLevelIndex;
    const std::string number =
        order != nullptr && index >= 0 && index < static_cast<int>(order->size()) ? std::to_string((*order)[index]) : "?";
    return "level_" + std::to_string(Data::currentLevel) + "-level_" + number;
}

void Gamemanager::ShowLevelLabels() {
    if (Platform::RichLabel* label = txtLevel.Get())
        if (auto* term = label->GetSceneObject().GetComponent<Platform::LocalizedTerm>())
            term->SetParameterValue("LEVEL", std::to_string(Data::currentLevel));
    if (Platform::RichLabel* label = txtCurrentKey.Get())
        label->SetText(keys_.Label());
    // WinLevel switches this effect on, and it stays on until the next level shows its labels.
    SetActive(effectPH, false);
    // Levels 5, 10, 15 and so on get the boss music and background. WinLevel gives its key by the
    // same rule, so the two tests have to change together.
    const bool boss = Data::currentLevel % 5 == 0;
    if (AudioManager* audio = AudioManager::FindInstance()) {
        if (boss)
            audio->PlayAudioGamePlayBGFightBoss();
        else
            audio->PlayAudioGamePlayBG();
    }
    SetActive(bgFightBoss, boss);
    SetActive(bgNormal, !boss);
}

// The outer layer of loading: an exception from PlayLevelChecked ends here as a logged error and a
// return to the menu. The message is cleared first, as an old one would send a level that loads
// well to the menu too.
Platform::Task<> Gamemanager::PlayLevel(int levelIndex, std::function<void()> callback) {
    try {
        lastLoadError_.clear();
        co_await PlayLevelChecked(levelIndex, std::move(callback));
    } catch (const std::exception& e) {
        lastLoadError_ = e.what();
        Platform::Log::Error("the level could not be played: " + lastLoadError_);
    }
    // A level that cannot be played leaves nothing to do here; the menu stays usable.
    if (!lastLoadError_.empty()) Platform::Engine::Require().LoadScene(kMenuScene);
}

// Clears the old level, settles the index, waits for the loader and then installs. It reports a
// level that cannot be used by throwing, and relies on PlayLevel to catch that.
Platform::Task<> Gamemanager::PlayLevelChecked(int levelIndex, std::function<void()> callback) {
    ShowLevelLabels();
    // The root has to exist before it is cleared and before the hand is placed under it.
    EnsureRoot();
    root_->Clear();
    // One hand at most: a replay of the tutorial level does not stack a second.
    DestroyHand();
    // The hand belongs to the level after the configured one: a setting of 4 shows it on level 5.
    // The flag is read from the store again, so a tutorial already saved as done shows no hand.
    if (Common::Config::IsShowTutorial() && Data::currentLevel == Common::Config::LevelTutorialKingdom() + 1) {
        DataHander::LoadTutorialKingdom();
        if (!DataHander::isTutorialKingdom)
            if (Platform::SceneObject* t = handToHome.Get()) hand = Platform::Instantiate(*t, &root_->GetTransform());
    }

    // The order has been played through (or grew): start a new one, before the first wait
    // so that the caller already sees the new index.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        // A list shorter than MaxLevel is rebuilt as 1 to MaxLevel, which brings in added levels;
        // otherwise the existing entries are only shuffled.
        if (static_cast<int>(levels.size()) < Common::Config::MaxLevel()) {
            levels.clear();
            for (int i = 1; i <= Common::Config::MaxLevel(); ++i) levels.push_back(i);
        }
        Velmo::Common::Util::Shuffle(levels);
        Data::levelList = levels;
        DataController::SaveLevelList();
        // The index is saved along with the new order. A stored index still past the end would
        // cause another shuffle at the next start.
        Data::currentLevelIndex = 0;
        DataController::SaveCurrentLevelIndex();
        levelIndex = 0;
    }

    auto& loader = BridgeData::Instance();
    const std::string address = "level_" + std::to_string(levels[levelIndex]);
    Platform::Ref<Platform::SceneObject> level;
    try {
        level = co_await loader.GetLevel(levels[levelIndex]);
    } catch (const std::exception& e) {
        // The address is added here so that the error PlayLevel logs names the level that failed.
        throw Platform::AssetError("\"" + address + "\": " + e.what());
    }
    Platform::SceneObject* template_ = level.Get();
    Core::LevelMap* map = template_ != nullptr ? template_->GetComponent<Core::LevelMap>() : nullptr;
    if (map == nullptr)
        throw Platform::AssetError("\"" + address + "\": its root has no Quellbrook.Core.LevelMap component");
    // Kept for FirstPlayLevel, which installs from this slot without loading. The slot holds the
    // loaded level even when play-test mode installs a different one.
    loader.levelSlotOne = map;
    // Fetched anew, since the wait may have outlasted the root. On the early return the callback
    // does not run either, so play is not opened.
    Core::LevelRoot* root = root_.Get();
    if (root == nullptr) co_return;  // the scene went away while the level loaded
    root->Initialized(levelIndex, LevelToInstall(map));
    root->Install();
    if (callback) callback();
}

// Levels share one root, which is created on first use and again if it has been destroyed. In
// PlayLevel an exception from here leads to the menu; FirstPlayLevel does not catch it, so there
// it reaches the caller.
Core::LevelRoot& Gamemanager::EnsureRoot() {
    if (root_.Get() == nullptr) {
        Platform::SceneObject* prefab = Common::PrefabResources::LevelRootPrefab().Get();
        Platform::SceneObject* made = Platform::Instantiate(*prefab);
        auto* root = made->GetComponent<Core::LevelRoot>();
        if (root == nullptr)
            throw Platform::AssetError("\"PrefabResources\": levelRootPrefab has no Quellbrook.Core.LevelRoot component");
        root_ = root;
    }
    return *root_;
}

// Play-test mode swaps the level only at installation. The ordinary level has been loaded by then
// and serves as the fallback when the test object has no map.
Core::LevelMap* Gamemanager::LevelToInstall(Core::LevelMap* loaded) {
    if (!Common::Config::IsPlayTest()) return loaded;
    Platform::SceneObject* test = Common::Config::LevelTest().Get();
    auto* map = test != nullptr ? test->GetComponent<Core::LevelMap>() : nullptr;
    if (map == nullptr) Platform::Log::Warning("Play-test mode has no level with a Quellbrook.Core.LevelMap; the loaded level plays");
    return map != nullptr ? map : loaded;
}

// Installs the level already held by the loader, without a wait. It neither changes state nor
// calls StartGame, so opening play is left to the caller.
void Gamemanager::FirstPlayLevel(int levelIndex) {
    Core::LevelRoot& root = EnsureRoot();
    root.Clear();
    Core::LevelMap* map = LevelToInstall(BridgeData::Instance().levelSlotOne.Get());
    if (map == nullptr) {
        Platform::Log::Warning("FirstPlayLevel: the level loader holds no level; nothing is installed");
        return;
    }
    root.Initialized(levelIndex, map);
    root.Install();
}

Core::LevelRoot* Gamemanager::Root() const { return root_.Get(); }
void Gamemanager::SetRoot(Core::LevelRoot* r) { root_ = r; }

void Gamemanager::LoadLevel() {
    // Set before PlayLevel is called: if the level loads without a wait, StartGame runs inside
    // that call, and its Play must not be overwritten afterwards.
    state = EGameState::PreInit;
    loading_ = PlayLevel(Data::currentLevelIndex, [this] { StartGame(); });
}

void Gamemanager::StartGame() {
    Core::LevelRoot* root = root_.Get();
    if (root != nullptr && root->LevelPrefab() != nullptr) root->DarknessRise();
    state = EGameState::Play;
}

// Does nothing when no level is installed. State is left alone, so a win or loss stays recorded
// until LoadLevel.
void Gamemanager::StopLevel() {
    Core::LevelRoot* root = root_.Get();
    if (root == nullptr || root->LevelPrefab() == nullptr) return;
    root->LightReturn();
}

// Covers the four navigation buttons. The theme button is not among them and keeps working while a
// result is shown.
void Gamemanager::ButtonEnable(bool isEnable) {
    for (auto* b : {btnHome.Get(), btnReplay.Get(), btnKingDom.Get(), btnSkip.Get()})
        if (b != nullptr) b->SetInteractable(isEnable);
}

void Gamemanager::WinLevel() {
    ButtonEnable(false);
    // The first result stands: a loss reported after a win, or the reverse, changes nothing until
    // LoadLevel sets the state back.
    if (state == EGameState::Win || state == EGameState::Lose) return;
    // A result wait that is still pending is stopped, so that it cannot count or show an older
    // result on top of this one.
    resultWait_.Kill();
    state = EGameState::Win;
    SetActive(effectPH, true);
    if (Data::currentLevel == 1) MyAnalytic::LogEvent(MyAnalytic::COMPLETE_LEVEL_1_FUNNEL);
    Platform::SceneObject* keyTemplate = keyChess.Get();
    // A key is given on each fifth level. The flag is set when the key arrives and stays set until
    // NextLevel or ApplySkip clears it, which prevents a second key in between.
    if (Data::currentLevel % 5 == 0 && !DataHander::IsGetKey() && keyTemplate != nullptr) {
        Platform::Transform* parent = canvasUI.Get() ? &canvasUI->GetTransform() : nullptr;
        auto* key = Platform::Instantiate(*keyTemplate, parent)->GetComponent<KeyChess>();
        if (AudioManager* audio = AudioManager::FindInstance()) audio->PlayAudioCreateKey();
        if (key != nullptr)
            key->GetKey(keyIcon.Get(), Platform::Action<>::Bind(this, &Gamemanager::KeyArrived),
                        btnKeyChess.Get() ? &btnKeyChess->GetTransform() : nullptr);
        // The key is handed the key button's transform, and MoveButton moves that button too, so
        // the buttons hold still for two seconds first.
        Platform::Tweens::Delay(2.0f, [this] { MoveButton(4.0f); }).SetTarget(this);
    } else {
        MoveButton(4.0f);
    }
    resultWait_ = Platform::Tweens::Delay(timeWaitWinGame, [this] {
                      StopLevel();
                      // Logged before the counters rise, so the event names the level that was
                      // won. Both counters are saved before the popup opens, so leaving from there
                      // keeps the win. The index may now equal the size of the order; the next
                      // PlayLevel handles that.
                      MyAnalytic::LogEvent(MyAnalytic::PLAYER_WIN, MyAnalytic::LEVEL, LevelText());
                      Data::currentLevel += 1;
                      Data::currentLevelIndex += 1;
                      DataController::SaveCurrentLevel();
                      DataController::SaveCurrentLevelIndex();
                      // If the way home has already begun, WaveUp drops this action and no popup
                      // opens during the scene change.
                      WaveUp([this] { ShowWinPopup(); });
                  }).SetTarget(this);
}

// Works like WinLevel, but neither counter moves, so a replay loads the same index. The buttons
// come back sooner, after 2 seconds instead of 4, and the popup opens without a wave.
void Gamemanager::LoseLevel() {
    ButtonEnable(false);
    if (state == EGameState::Win || state == EGameState::Lose) return;
    resultWait_.Kill();
    state = EGameState::Lose;
    MoveButton(2.0f);
    resultWait_ = Platform::Tweens::Delay(timeWaitLoseGame, [this] {
                      StopLevel();
                      MyAnalytic::LogEvent(MyAnalytic::PLAYER_LOSE, MyAnalytic::LEVEL, LevelText());
                      ShowLosePopup();
                  }).SetTarget(this);
}

void Gamemanager::ShowWinPopup() {
    UI::GamePopup* popups = UI::GamePopup::FindInstance();
    if (popups == nullptr) {
        Platform::Log::Error("No popup factory in the gameplay scene; the win popup cannot open");
        return;
    }
    popups->ShowPopupWin(Platform::Action<>::Bind(this, &Gamemanager::ClosePopup), Platform::Action<>::Bind(this, &Gamemanager::NextLevel),
                         Platform::Action<>::Bind(this, &Gamemanager::ClaimX5), Platform::Action<>::Bind(this, &Gamemanager::BackToHome),
                         Platform::Action<>::Bind(this, &Gamemanager::DelayClosePopup));
}

void Gamemanager::ShowLosePopup() {
    UI::GamePopup* popups = UI::GamePopup::FindInstance();
    if (popups == nullptr) {
        Platform::Log::Error("No popup factory in the gameplay scene; the lose popup cannot open");
        return;
    }
    popups->ShowPopupLose(Platform::Action<>::Bind(this, &Gamemanager::ReplayLevel), Platform::Action<>::Bind(this, &Gamemanager::SkipLevel),
                          Platform::Action<>::Bind(this, &Gamemanager::ClosePopup), Platform::Action<>::Bind(this, &Gamemanager::BackToHome));
}

void Gamemanager::NextLevel() {
    DataHander::SetIsGetKey(false);
    const std::vector<int>& unlock = Common::Config::ListWorldLevelUnlock();
    const int next = DataHander::worldUnlockIndex + 1;
    // The current level was already raised by the win. With entries 0, 10, 20 and an unlock index
    // of 1, world 2 is offered from level 21 on, not at 20. The range test also guarantees that
    // entry 1 exists, as the size is then at least 2.
    if (next >= 1 && next < static_cast<int>(unlock.size()) && unlock[1] < Data::currentLevel && unlock[next] < Data::currentLevel) {
        ShowUnlockWorld();
        return;
    }
    DelayClosePopup();
}

void Gamemanager::ClaimX5() { NextLevel(); }

// The next level is not loaded here. It starts when the popup calls DelayClosePopup, while
// MoveToWorld goes to the menu instead.
void Gamemanager::ShowUnlockWorld() {
    if (UI::GamePopup* popups = UI::GamePopup::FindInstance())
        popups->ShowPopupWorld(Platform::Action<>::Bind(this, &Gamemanager::MoveToWorld),
                               Platform::Action<>::Bind(this, &Gamemanager::DelayClosePopup));
}

// Loading starts while the popup still covers the scene; the popup closes after 0.5 seconds and
// the wave goes down 0.25 seconds later. LoadLevel comes before the log entry because it may start
// a new order, and LevelText needs the new index.
void Gamemanager::DelayClosePopup() {
    LoadLevel();
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_START_LEVEL, MyAnalytic::LEVEL, LevelText());
    Platform::Tweens::Delay(0.5f, [this] {
        ClosePopup();
        Platform::Tweens::Delay(0.25f, [this] { WaveDown(); }).SetTarget(this);
    }).SetTarget(this);
}

// Serves both the loss popup and the button during play. ClosePopup also enables the buttons again
// that LoseLevel switched off.
void Gamemanager::ReplayLevel() {
    ClosePopup();
    StopLevel();
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_REPLAY, MyAnalytic::LEVEL, LevelText());
    LoadLevel();
}

void Gamemanager::BackToHome() {
    DestroyHand();
    if (leaving_) return;
    // This call has to come before leaving_ is set, because WaveUp returns at once when it is, and
    // the menu would then not load.
    WaveUp([] { Platform::Engine::Require().LoadScene(kMenuScene); });
    // Nothing may take the wave from the way home now: a later wave would replace this one
    // and its scene change with it.
    leaving_ = true;
}

void Gamemanager::DestroyHand() {
    if (Platform::SceneObject* h = hand.Get()) Platform::Destroy(h);
    hand = nullptr;
}

// Without a wave object the action runs immediately, so popups and scene changes do not depend on
// one being set. While leaving, the action is dropped.
void Gamemanager::WaveUp(std::function<void()> action) {
    if (leaving_) return;
    if (Wave* w = fetch.Get())
        w->Up(std::move(action));
    else if (action)
        action();
}

void Gamemanager::WaveDown() {
    if (leaving_) return;
    if (Wave* w = fetch.Get()) w->Down();
}

void Gamemanager::KeyArrived() {
    DataHander::SetIsGetKey(true);
    // The label keeps the full set ("3/3") until the next level shows the count again.
    const std::string shown = keys_.Add();
    if (Platform::RichLabel* label = txtCurrentKey.Get()) label->SetText(shown);
}

void Gamemanager::ClosePopup() {
    ButtonEnable(true);
    if (UI::GamePopup* popups = UI::GamePopup::FindInstance()) popups->Hide();
}

void Gamemanager::MoveToWorld() {
    ClosePopup();
    HideAllPopup();
    BackToHome();
}

void Gamemanager::HideAllPopup() {
    if (UI::GamePopup* popups = UI::GamePopup::FindInstance()) popups->HideAll();
}

// Gives the five moving buttons one numbering, which homes_ shares, together with the side each
// one leaves by. The type is written even when the button is unset, so callers may pass an
// uninitialised variable. A number outside 0 to 3 means the key button.
Platform::SceneObject* Gamemanager::ButtonObject(MoveType& type, int which) const {
    auto of = [](const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b.Get() ? &b->GetSceneObject() : nullptr; };
    switch (which) {
        case 0: type = MoveType::Left; return of(btnHome);
        case 1: type = MoveType::Right; return of(btnReplay);
        case 2: type = MoveType::Left; return of(btnKingDom);
        case 3: type = MoveType::Right; return of(btnSkip);
        default: type = MoveType::Left; return btnKeyChess.Get();
    }
}

// The buttons start to leave half a second after the call, and timeMove counts from that start.
// With 4 they begin to return at 4.5 seconds and are back at 4.75.
void Gamemanager::MoveButton(float timeMove) {
    Platform::Tweens::Delay(0.5f, [this, timeMove] {
        for (int i = 0; i < 5; ++i) {
            MoveType type;
            if (Platform::SceneObject* o = ButtonObject(type, i)) MoveOutButton(o, type, timeMove);
        }
    }).SetTarget(this);
}

void Gamemanager::MoveOutButton(Platform::SceneObject* obj, MoveType type, float timeMove) {
    if (obj == nullptr) return;
    Platform::Transform& t = obj->GetTransform();
    // The current position is used only for an object that is not among the five buttons.
    Platform::Vector3 home = t.LocalPosition();
    for (int i = 0; i < 5; ++i) {
        MoveType ignored;
        if (ButtonObject(ignored, i) == obj) home = homes_[i];
    }
    // Two targets are stopped: the slide through the transform, and the pending return through the
    // object it is tied to below. An old return left running would pull the button back during the
    // new move.
    Platform::Tweens::Kill(&t);
    Platform::Tweens::Kill(obj);
    const Platform::Vector3 at = t.LocalPosition();
    // Only one axis moves: a button at x = -300 that leaves to the left goes to -800, and its y is
    // untouched both on the way out and on the way back.
    const bool across = type == MoveType::Left || type == MoveType::Right;
    const float away = type == MoveType::Left ? at.x - 500.0f
                       : type == MoveType::Right ? at.x + 500.0f
                       : type == MoveType::Top   ? at.y + 500.0f
                                                 : at.y - 500.0f;
    if (across)
        Platform::Tweens::MoveLocalX(t, away, 0.5f);
    else
        Platform::Tweens::MoveLocalY(t, away, 0.5f);
    // Held as a Ref because the button may be destroyed before it is due to return.
    Platform::Ref<Platform::Transform> back = &t;
    Platform::Tweens::Delay(timeMove, [back, across, home] {
        if (Platform::Transform* b = back.Get()) {
            if (across)
                Platform::Tweens::MoveLocalX(*b, home.x, 0.25f);
            else
                Platform::Tweens::MoveLocalY(*b, home.y, 0.25f);
        }
    }).SetTarget(obj);
}

void Gamemanager::ChangeTheme() {
    isDark = !isDark;
    ApplyTheme();
}

void Gamemanager::ApplyTheme() {
    if (Platform::SpriteShape* shape = ssBackGround.Get()) shape->SetFillTexture(isDark ? textureDark.Get() : textureWhite.Get());
}

// The badge is worked out again only when the coin count differs from the last one seen, which
// saves walking the whole catalogue on each update.
void Gamemanager::OnUpdate() {
    if (Data::currentCoin == coinCurrent) return;
    coinCurrent = Data::currentCoin;
    UpdateNotiKingdom();
}

// The badge is switched off first and comes back at the first stage priced below the coin count,
// which ends the search. An empty catalogue leaves it off.
void Gamemanager::UpdateNotiKingdom() {
    SetActive(notiKingdom, false);
    if (!catalogueRead_) {
        // Set before the attempt, so a catalogue that fails to load is logged once and not tried
        // again at each coin change.
        catalogueRead_ = true;
        try {
            listBuildItem = BuildResource::Instance().GetBuildItems();
        } catch (const std::exception& e) {
            Platform::Log::Error(std::string("The kingdom badge has no building catalogue: ") + e.what());
        }
    }
    for (const auto& building : listBuildItem)
        if (const BuildItem* b = building.Get())
            for (const BuildItem::Item& stage : b->item)
                if (stage.price < Data::currentCoin) {
                    SetActive(notiKingdom, true);
                    return;
                }
}

void Gamemanager::ShowKingdom() {
    if (UI::GamePopup* popups = UI::GamePopup::FindInstance())
        popups->ShowPopupKingDom(Platform::Action<>::Bind(this, &Gamemanager::ClosePopup));
}

void Gamemanager::SkipLevel() {
    // The ad may report back after this scene has gone, so the object is held as a Ref and tested
    // on the report and again after the delay. An ad that was not earned changes nothing.
    auto rewarded = [self = Platform::Ref<Gamemanager>(this)](bool earned) {
        if (!earned || self.Get() == nullptr) return;
        Platform::Tweens::Delay(0.5f, [self] {
            if (Gamemanager* gm = self.Get()) gm->ApplySkip();
        }).SetTarget(self.Get());
    };
    // The configuration picks one of two ad services, with no fallback to the other. If no ad is
    // loaded, the button has no effect.
    if (Common::Config::IsAdmob()) {
        AdmobManager* admob = AdmobManager::FindInstance();
        if (admob != nullptr && admob->IsLoadedReward()) admob->ShowRewardedAD(rewarded);
    } else {
        ::IronSourceManager* iron = ::IronSourceManager::FindInstance();
        if (iron != nullptr && iron->IsLoaded()) iron->ShowRewardedVideoAD(rewarded);
    }
}

void Gamemanager::ApplySkip() {
    // Cleared here because a skip does not pass through NextLevel, which clears it after a win.
    DataHander::SetIsGetKey(false);
    DataHander::processIndex += 1;
    DataHander::precentCurrent += DataHander::precentIndex;
    // The process index runs from 0 to 4, so a fifth skip from 0 brings it back to 0. The
    // percentage rises by precentIndex: at 10 per skip, 90 becomes 100 and is set to 0 at once, so
    // 100 is not saved.
    if (DataHander::processIndex > 4) DataHander::processIndex = 0;
    if (DataHander::precentCurrent >= 100) DataHander::precentCurrent = 0;
    DataHander::SaveProcessIndex();
    DataHander::SavePrecentCurrent();
    DestroyHand();
    ClosePopup();
    // Logged before the counters rise, so the event names the skipped level. LoadLevel comes last
    // because it reads the raised index.
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_SKIP, MyAnalytic::LEVEL, LevelText());
    Data::currentLevel += 1;
    Data::currentLevelIndex += 1;
    DataController::SaveCurrentLevel();
    DataController::SaveCurrentLevelIndex();
    WaveDown();
    LoadLevel();
}

// The names are plain strings beside the members, so a renamed member keeps its registered name
// unless the string is changed too.
void Gamemanager::Describe(Platform::TypeBuilder<Gamemanager>& t) {
    t.Include<Pattern::Singleton<Gamemanager>>()
        .Field("timeWaitWinGame", &Gamemanager::timeWaitWinGame)
        .Field("timeWaitLoseGame", &Gamemanager::timeWaitLoseGame)
        .Field("btnHome", &Gamemanager::btnHome)
        .Field("btnReplay", &Gamemanager::btnReplay)
        .Field("btnKingDom", &Gamemanager::btnKingDom)
        .Field("btnSkip", &Gamemanager::btnSkip)
        .Field("btnKeyChess", &Gamemanager::btnKeyChess)
        .Field("txtLevel", &Gamemanager::txtLevel)
        .Field("txtCurrentKey", &Gamemanager::txtCurrentKey)
        .Field("effectPH", &Gamemanager::effectPH)
        .Field("bgNormal", &Gamemanager::bgNormal)
        .Field("bgFightBoss", &Gamemanager::bgFightBoss)
        .Field("fetch", &Gamemanager::fetch)
        .Field("canvasUI", &Gamemanager::canvasUI)
        .Field("keyChess", &Gamemanager::keyChess)
        .Field("keyIcon", &Gamemanager::keyIcon)
        .Field("handToHome", &Gamemanager::handToHome)
        .Field("btnDark", &Gamemanager::btnDark)
        .Field("isDark", &Gamemanager::isDark)
        .Field("ssBackGround", &Gamemanager::ssBackGround)
        .Field("textureWhite", &Gamemanager::textureWhite)
        .Field("textureDark", &Gamemanager::textureDark)
        .Field("notiKingdom", &Gamemanager::notiKingdom)
        .Method("NextLevel", &Gamemanager::NextLevel)
        .Method("ReplayLevel", &Gamemanager::ReplayLevel)
        .Method("BackToHome", &Gamemanager::BackToHome)
        .Method("ClosePopup", &Gamemanager::ClosePopup)
        .Method("SkipLevel", &Gamemanager::SkipLevel)
        .Method("ShowKingdom", &Gamemanager::ShowKingdom)
        .Method("ChangeTheme", &Gamemanager::ChangeTheme);
}

PLATFORM_REGISTER_TYPE(Gamemanager, "Quellbrook.Controller.Gamemanager")

}  // namespace Quellbrook::Controller
