/*
 * Fills the in-memory game state by running the loaders in sequence, with the two optional skin
 * hooks at either end. The ownership entries come first, and the fallback to the first skin comes
 * last because it tests the player id after LoadCurrentPlayerID has run. An empty hook is skipped.
 */
#include "game/flow/StartupLoad.h"

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"

namespace Quellbrook::Data {

void StartupLoad::Run(const Skins& skins) {
    if (skins.loadOwnership) skins.loadOwnership();
    DataHander::LoadNewGame();
    DataController::LoadCurrentCoin();
    DataController::LoadCurrentLevel();
    DataController::LoadCurrentLevelIndex();
    DataController::LoadLevelList();
    DataHander::LoadLevelBank();
    DataHander::LoadUserName();
    DataHander::LoadCountryCode();
    DataHander::LoadPlayerID();
    DataHander::LoadCustomID();
    DataHander::LoadBuildIndex();
    DataHander::LoadToucheIndex();
    DataHander::LoadAudioStatus();
    DataHander::LoadMuzicStatus();
    DataHander::LoadVibrateStatus();
    if (!rolled_) {
        // Set before the roll, so a roll that throws is not tried again by a later Run unless
        // Reset is called.
        rolled_ = true;
        DataHander::LoadDataDaily();
    }
    DataHander::LoadCurrentWorld();
    DataHander::LoadWorldUnlock();
    DataController::LoadCurrentPlayerID();
    // The stored selection stays "default" until the player picks; only memory changes.
    if (Data::currentPlayerID == Data::currentPlayerIDDefault && skins.ownFirstSkin)
        Data::currentPlayerID = skins.ownFirstSkin();
}

}  // namespace Quellbrook::Data
