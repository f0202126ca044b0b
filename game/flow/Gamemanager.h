#pragma once
// The controller of the gameplay scene: keeps the level order, installs the level at the
// current order index under the level root, keeps the game state the fish and the level map
// act on, turns the level's result into the result flow (saved progress, result popup) and
// carries out what the popups hand back: next level, replay, world change, home. Key levels
// fly a key to the counter toward the chest room; the wave covers the screen behind results
// and scene changes.
#include <functional>
#include <string>
#include <vector>

#include "game/flow/EGameState.h"
#include "game/flow/Singleton.h"
#include "game/meta/KeyCount.h"
#include "kits/uniui/UniButton.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Task.h"
#include "platform/core/Vector.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteShape.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RichLabel.h"

namespace Quellbrook::Core {
class LevelRoot;
class LevelMap;
}
namespace Quellbrook::Controller {
class BuildItem;
}
namespace Platform {
class Transform;
}
class Wave;

namespace Quellbrook::Controller {

class Gamemanager : public Pattern::Singleton<Gamemanager> {
public:
    enum class MoveType { Left = 0, Right = 1, Top = 2, Down = 3 };

    static constexpr const char* kMenuScene = "GameMenu";

    // Authored: the gameplay screen. Every reference is optional; a missing one is skipped.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnHome;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnReplay;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnKingDom;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnSkip;
    /// The key counter's button.
    Platform::Ref<Platform::SceneObject> btnKeyChess;
    /// The level caption; its localised term takes the parameter "LEVEL".
    Platform::Ref<Platform::RichLabel> txtLevel;
    /// The key counter: count, "/", keys per chest.
    Platform::Ref<Platform::RichLabel> txtCurrentKey;
    /// The win effect, shown from the win to the next level.
    Platform::Ref<Platform::SceneObject> effectPH;
    /// The normal and the boss-level backdrops.
    Platform::Ref<Platform::SceneObject> bgNormal;
    Platform::Ref<Platform::SceneObject> bgFightBoss;
    /// The transition wave, between the play screen and the popups.
    Platform::Ref<Wave> fetch;
    /// The screen canvas: parent of the flying key.
    Platform::Ref<Platform::SceneObject> canvasUI;
    /// The key that flies to the counter (a template).
    Platform::Ref<Platform::SceneObject> keyChess;
    /// The key counter's icon inside btnKeyChess: where the key lands.
    Platform::Ref<Platform::Transform> keyIcon;
    /// The kingdom tutorial hand (a template), made under the level root.
    Platform::Ref<Platform::SceneObject> handToHome;
    /// The theme switch.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnDark;
    /// The dark background theme is on; flipped by the theme switch, never stored.
    bool isDark = false;
    /// The level backdrops' shape profile, whose fill texture the theme sets.
    Platform::Ref<Platform::SpriteShape> ssBackGround;
    /// The light and the dark fill textures.
    Platform::Ref<Platform::Sprite> textureWhite;
    Platform::Ref<Platform::Sprite> textureDark;
    /// The kingdom badge: some building stage costs less than the coins.
    Platform::Ref<Platform::SceneObject> notiKingdom;

    // Reads the key count and the keys per chest, ensures (and repairs) the level order and
    // wires the buttons, one listener each.
    void Initialize();
    // Installs the level at order position `levelIndex` (asynchronously), then calls
    // `callback`. A level that cannot be loaded logs an error naming its address and takes
    // the player back to "GameMenu"; nothing is saved.
    Platform::Task<> PlayLevel(int levelIndex, std::function<void()> callback = {});
    // State PreInit; installs the level at the current order index and starts it.
    void LoadLevel();
    // Raises the installed level; state Play. Nothing without an installed level.
    void StartGame();
    // The first result of a level wins; later ones change nothing.
    void WinLevel();
    void LoseLevel();
    // What the result popups hand back.
    void NextLevel();
    void ClaimX5();
    void ReplayLevel();
    void BackToHome();
    void ClosePopup();
    void MoveToWorld();
    void ShowUnlockWorld();
    void DelayClosePopup();
    void HideAllPopup();
    void ButtonEnable(bool isEnable);
    // With a rewarded video ready, shows it; 0.5 s after the reward the level counts as
    // played and the next one loads. Without one nothing happens.
    void SkipLevel();
    void ShowKingdom();
    // Flips the theme: the backdrops' fill texture, dark or light.
    void ChangeTheme();
    // Shows the kingdom badge when any stage of any building costs strictly less than the
    // coins (built stages too); hidden otherwise.
    void UpdateNotiKingdom();
    // Installs what the level loader holds (the play-test level in play-test mode) at order
    // position `levelIndex` under a new or cleared root, at once.
    void FirstPlayLevel(int levelIndex);
    // Slides the buttons out 0.5 s from now and back `timeMove` seconds after they leave.
    void MoveButton(float timeMove);
    // Slides `obj` 500 units toward `type` in 0.5 s and, `timeMove` seconds after it began,
    // back to where the screen placed it in 0.25 s. A running slide of `obj` is replaced.
    void MoveOutButton(Platform::SceneObject* obj, MoveType type, float timeMove);

    EGameState State() const { return state; }
    Core::LevelRoot* Root() const;
    void SetRoot(Core::LevelRoot* r);
    const std::vector<int>& Levels() const { return levels; }
    int CurrentKey() const { return keys_.currentKey; }
    int KeyChestMax() const { return keys_.keyChestMax; }
    // The kingdom tutorial hand made for this level; null when there is none.
    Platform::SceneObject* Hand() const { return hand.Get(); }
    // Why the last level could not be installed (logged too); empty after a good install.
    const std::string& LastLoadError() const { return lastLoadError_; }

    // "level_" + the level counter + "-level_" + the level number at the order index.
    static std::string LevelText();

    void OnStart() override;
    // The kingdom badge follows the coins.
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<Gamemanager>& t);

private:
    Platform::Task<> PlayLevelChecked(int levelIndex, std::function<void()> callback);
    void ShowLevelLabels();
    // Stops the level's units; nothing without an installed level.
    void StopLevel();
    void ShowWinPopup();
    void ShowLosePopup();
    void ApplySkip();
    // A key level's key arrived at the counter.
    void KeyArrived();
    void DestroyHand();
    void WaveUp(std::function<void()> action);
    void WaveDown();
    Core::LevelRoot& EnsureRoot();
    // The play-test level in play-test mode, else `loaded`.
    static Core::LevelMap* LevelToInstall(Core::LevelMap* loaded);
    // The theme's fill on the backdrops' profile.
    void ApplyTheme();
    Platform::SceneObject* ButtonObject(MoveType& type, int which) const;

    // Authored: seconds from the result to what follows it (0.1 to 3).
    float timeWaitWinGame = 0.5f;
    float timeWaitLoseGame = 0.5f;

    // Run-time state.
    EGameState state = EGameState::PreInit;
    Platform::Ref<Core::LevelRoot> root_;
    std::vector<int> levels;
    // The key counter toward the chest room: count in memory, keys per chest.
    Meta::KeyCount keys_;
    Platform::Ref<Platform::SceneObject> hand;
    // The coins the badge last looked at, and the catalogue it reads (fetched once).
    int coinCurrent = 0;
    std::vector<Platform::Ref<BuildItem>> listBuildItem;
    bool catalogueRead_ = false;
    Platform::Task<> loading_;
    // The pending result wait, stopped by a later result.
    Platform::Tween resultWait_;
    // Where the screen placed each sliding button (home, replay, kingdom, skip, key counter),
    // taken once at Initialize, so a slide started while one runs still returns home.
    Platform::Vector3 homes_[5] = {};
    std::string lastLoadError_;
    // On the way home behind the wave: no other wave may replace that one.
    bool leaving_ = false;
};

}  // namespace Quellbrook::Controller
