#pragma once
// Loads and saves the values of Data, each straight to its key.
#include <string>

namespace Quellbrook::Data {

class DataController {
public:
    static void LoadCurrentCoin();
    static void LoadCurrentLevel();
    static void LoadCurrentLevelIndex();
    static void LoadCurrentPlayerID();
    // The saved level-order text, empty when absent.
    static std::string LoadLevelData();
    // Replaces Data::levelList with the saved order. An absent or empty entry leaves it as
    // it is; so does a text that is not a level order (with a warning), so that a damaged
    // entry is treated like a new player's and a fresh order gets built.
    static void LoadLevelList();

    static void SaveCurrentCoin();
    static void SaveCurrentLevel();
    static void SaveCurrentLevelIndex();
    static void SaveCurrentPlayerID();
    // Writes Data::levelList as {"Items":[...]}; while it is none nothing is written (a warning).
    static void SaveLevelList();
};

}  // namespace Quellbrook::Data
