#pragma once
// Progress, coins and the selected skin, loaded at start-up and kept for the process.
#include <optional>
#include <string>
#include <vector>

namespace Quellbrook::Data {

class Data {
public:
    static inline int currentCoin = 0;
    // The level counter shown to the player, from 1, growing by one per win or skip.
    static inline int currentLevel = 0;
    // Position of the current level in levelList.
    static inline int currentLevelIndex = 0;
    // Level numbers in play order; none until a saved order is loaded or a new one is built.
    static inline std::optional<std::vector<int>> levelList;
    static inline std::string currentPlayerID;
    // Replaced at start-up by the catalogue's first skin.
    static inline std::string currentPlayerIDDefault = "default";

    // Back to the values a new process starts from.
    static void Reset();
};

}  // namespace Quellbrook::Data
