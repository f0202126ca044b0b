#pragma once
// The controller of the gameplay scene: keeps the level order, installs the level at the
// current order index under the level root, keeps the game state the fish and the level map
// act on, and takes the level's result. (The result screens and their waits come later; a
// result only sets the state for now.)
#include <functional>
#include <vector>

#include "game/flow/EGameState.h"
#include "game/flow/Singleton.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Core {
class LevelRoot;
}

namespace Quellbrook::Controller {

class Gamemanager : public Pattern::Singleton<Gamemanager> {
public:
    // Reads the level order, building and saving 1..Config.maxLevel when there is none.
    void Initialize();
    // Installs the level at order position `levelIndex` (asynchronously), then calls
    // `callback`. A failed load logs its error and leaves the state as it was.
    Platform::Task<> PlayLevel(int levelIndex, std::function<void()> callback = {});
    // State PreInit; installs the level at the current order index and starts it.
    void LoadLevel();
    // Raises the installed level; state Play.
    void StartGame();
    // The first result of a level wins; later ones change nothing.
    void WinLevel();
    void LoseLevel();

    EGameState State() const { return state; }
    Core::LevelRoot* Root() const;
    void SetRoot(Core::LevelRoot* r);
    const std::vector<int>& Levels() const { return levels; }

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<Gamemanager>& t);

private:
    Platform::Task<> PlayLevelChecked(int levelIndex, std::function<void()> callback);

    // Authored: seconds from the result to what follows it (0.1 to 3).
    float timeWaitWinGame = 0.5f;
    float timeWaitLoseGame = 0.5f;

    // Run-time state.
    EGameState state = EGameState::PreInit;
    Platform::Ref<Core::LevelRoot> root_;
    std::vector<int> levels;
    Platform::Task<> loading_;
};

}  // namespace Quellbrook::Controller
