/*
 * Counts keys in memory and in storage side by side, letting the two differ once a set is full.
 */
#include "game/meta/KeyCount.h"

#include <algorithm>

#include "game/flow/DataHander.h"

namespace Quellbrook::Meta {

using Data::DataHander;

void KeyCount::Start(int keysPerChest) {
    // At least 1, since with 0 even an empty count would be a full set.
    keyChestMax = std::max(1, keysPerChest);
    // A corrupt negative count counts as none.
    currentKey = std::max(0, DataHander::LoadKeyChessValue());
    if (currentKey >= keyChestMax) {
        DataHander::isOpenChest = true;
        currentKey = 0;
    }
}

std::string KeyCount::Add() {
    currentKey += 1;
    DataHander::SaveKeyChessValue(currentKey);
    // Taken before the reset below, which would turn "3/3" into "0/3".
    const std::string shown = Label(currentKey);
    if (currentKey >= keyChestMax) {
        DataHander::isOpenChest = true;
        currentKey = 0;
    }
    return shown;
}

std::string KeyCount::Label(int shown) const { return std::to_string(shown) + "/" + std::to_string(keyChestMax); }

void KeyCount::RoomOpened() { DataHander::SaveKeyChessValue(0); }

}  // namespace Quellbrook::Meta
