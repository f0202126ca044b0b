/*
 * Copies progress between the static fields of Data and the preference store, one key per value.
 * Loads only fill memory: a default used for a missing key is not written back until the matching
 * save runs. The level order is stored as JSON text, and an unusable one is reported and skipped
 * instead of stopping the game.
 */
#include "game/flow/DataController.h"

#include <exception>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataKey.h"
#include "game/flow/JsonHelper.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace Quellbrook::Data {

using Platform::Prefs;

// A new player gets 250 coins here, while Data starts at 0, so a save made before this load would
// store 0 and the 250 would never be granted.
void DataController::LoadCurrentCoin() { Data::currentCoin = Prefs::GetInt(DataKey::CURRENT_COIN, 250); }
void DataController::LoadCurrentLevel() { Data::currentLevel = Prefs::GetInt(DataKey::CURRENT_LEVEL, 1); }
void DataController::LoadCurrentLevelIndex() { Data::currentLevelIndex = Prefs::GetInt(DataKey::CURRENT_LEVEL_INDEX, 0); }
void DataController::LoadCurrentPlayerID() {
    // The fallback is read at the time of the call, so currentPlayerIDDefault must already hold
    // the catalogue's first skin.
    Data::currentPlayerID = Prefs::GetString(DataKey::KEY_CURRENT_PLAYER_ID, Data::currentPlayerIDDefault);
}

std::string DataController::LoadLevelData() { return Prefs::GetString(DataKey::LEVEL_DATA); }

void DataController::LoadLevelList() {
    const std::string text = LoadLevelData();
    if (text.empty()) return;
    std::vector<int> items;
    try {
        // Parsed into a local first, so a failure leaves Data::levelList as it was.
        items = JsonHelper::FromJson<int>(text);
    } catch (const std::exception& e) {
        Platform::Log::Warning("Saved level order under \"" + DataKey::LEVEL_DATA + "\" is not readable (" + e.what() +
                               "); a new order will be made.");
        return;
    }
    // An order without levels cannot be played; it is treated like a damaged one.
    if (items.empty()) {
        Platform::Log::Warning("Saved level order under \"" + DataKey::LEVEL_DATA + "\" holds no levels; a new order will be made.");
        return;
    }
    Data::levelList = std::move(items);
}

void DataController::SaveCurrentCoin() { Prefs::SetInt(DataKey::CURRENT_COIN, Data::currentCoin); }
void DataController::SaveCurrentLevel() { Prefs::SetInt(DataKey::CURRENT_LEVEL, Data::currentLevel); }
void DataController::SaveCurrentLevelIndex() { Prefs::SetInt(DataKey::CURRENT_LEVEL_INDEX, Data::currentLevelIndex); }
void DataController::SaveCurrentPlayerID() { Prefs::SetString(DataKey::KEY_CURRENT_PLAYER_ID, Data::currentPlayerID); }

void DataController::SaveLevelList() {
    // Nothing to write; overwriting would only lose the order saved before.
    if (!Data::levelList) {
        Platform::Log::Warning("No level order to save; \"" + DataKey::LEVEL_DATA + "\" is left as it is.");
        return;
    }
    Prefs::SetString(DataKey::LEVEL_DATA, JsonHelper::ToJson(*Data::levelList));
}

}  // namespace Quellbrook::Data
