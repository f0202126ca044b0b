#include "game/flow/Gamemanager.h"

#include <exception>
#include <string>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/PrefabResources.h"
#include "game/level/BridgeData.h"
#include "game/level/LevelMap.h"
#include "game/level/LevelRoot.h"
#include "kits/common/Util.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Quellbrook::Controller {

void Gamemanager::OnStart() {
    if (Data::DataHander::isNewGame) {
        Data::DataHander::isNewGame = false;
        Data::DataHander::SaveNewGame();
    }
    Initialize();
    loading_ = PlayLevel(Data::Data::currentLevelIndex, [this] { StartGame(); });
}

void Gamemanager::Initialize() {
    if (!Data::Data::levelList) {
        std::vector<int> order;
        for (int i = 1; i <= Common::Config::MaxLevel(); ++i) order.push_back(i);
        Data::Data::levelList = order;
        Data::DataController::SaveLevelList();
    }
    levels = *Data::Data::levelList;
}

Platform::Task<> Gamemanager::PlayLevel(int levelIndex, std::function<void()> callback) {
    try {
        co_await PlayLevelChecked(levelIndex, std::move(callback));
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("the level could not be played: ") + e.what());
    }
}

Platform::Task<> Gamemanager::PlayLevelChecked(int levelIndex, std::function<void()> callback) {
    if (root_.Get() == nullptr) {
        Platform::SceneObject* prefab = Common::PrefabResources::LevelRootPrefab().Get();
        Platform::SceneObject* made = Platform::Instantiate(*prefab);
        auto* root = made->GetComponent<Core::LevelRoot>();
        if (root == nullptr)
            throw Platform::AssetError("\"PrefabResources\": levelRootPrefab has no Quellbrook.Core.LevelRoot component");
        root_ = root;
    }
    root_->Clear();

    // The order has been played through (or grew): start a new one.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        if (static_cast<int>(levels.size()) < Common::Config::MaxLevel()) {
            levels.clear();
            for (int i = 1; i <= Common::Config::MaxLevel(); ++i) levels.push_back(i);
        }
        Velmo::Common::Util::Shuffle(levels);
        Data::Data::levelList = levels;
        Data::DataController::SaveLevelList();
        Data::Data::currentLevelIndex = 0;
        Data::DataController::SaveCurrentLevelIndex();
        levelIndex = 0;
    }

    auto& loader = BridgeData::Instance();
    Platform::Ref<Platform::SceneObject> level = co_await loader.GetLevel(levels[levelIndex]);
    Platform::SceneObject* template_ = level.Get();
    Core::LevelMap* map = template_ != nullptr ? template_->GetComponent<Core::LevelMap>() : nullptr;
    if (map == nullptr)
        throw Platform::AssetError("level " + std::to_string(levels[levelIndex]) + ": its root has no Quellbrook.Core.LevelMap component");
    loader.levelSlotOne = map;
    Core::LevelRoot* root = root_.Get();
    if (root == nullptr) co_return;  // the scene went away while the level loaded
    root->Initialized(levelIndex, map);
    root->Install();
    if (callback) callback();
}

Core::LevelRoot* Gamemanager::Root() const { return root_.Get(); }
void Gamemanager::SetRoot(Core::LevelRoot* r) { root_ = r; }

void Gamemanager::LoadLevel() {
    state = EGameState::PreInit;
    loading_ = PlayLevel(Data::Data::currentLevelIndex, [this] { StartGame(); });
}

void Gamemanager::StartGame() {
    if (Core::LevelRoot* root = root_.Get()) root->DarknessRise();
    state = EGameState::Play;
}

void Gamemanager::WinLevel() {
    if (state == EGameState::Win || state == EGameState::Lose) return;
    state = EGameState::Win;
}

void Gamemanager::LoseLevel() {
    if (state == EGameState::Win || state == EGameState::Lose) return;
    state = EGameState::Lose;
}

void Gamemanager::Describe(Platform::TypeBuilder<Gamemanager>& t) {
    t.Include<Pattern::Singleton<Gamemanager>>()
        .Field("timeWaitWinGame", &Gamemanager::timeWaitWinGame)
        .Field("timeWaitLoseGame", &Gamemanager::timeWaitLoseGame);
}

PLATFORM_REGISTER_TYPE(Gamemanager, "Quellbrook.Controller.Gamemanager")

}  // namespace Quellbrook::Controller
