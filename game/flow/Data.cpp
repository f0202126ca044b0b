/*
 * Puts the static progress fields back to the initial values declared in the header.
 */
#include "game/flow/Data.h"

namespace Quellbrook::Data {

void Data::Reset() {
    currentCoin = 0;
    currentLevel = 0;
    currentLevelIndex = 0;
    levelList.reset();
    currentPlayerID.clear();
    currentPlayerIDDefault = "default";
}

}  // namespace Quellbrook::Data
