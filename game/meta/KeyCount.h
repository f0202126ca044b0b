#pragma once
// The key counter of the gameplay scene: keys collected toward the chest room.
//
// A full set (count ≥ keys per chest) makes the room due and the count start again from 0 in
// memory, while the stored count stays at the full set until the room really opens
// (RoomOpened stores 0). So a due room survives the end of the process: a scene start that
// finds a full set stored makes the room due again. Comparing with ≥ keeps a count stranded
// above a lowered keys-per-chest value from never completing.
#include <string>

namespace Quellbrook::Meta {

class KeyCount {
public:
    // Run-time.
    /// Keys collected toward the next set, in memory.
    int currentKey = 0;
    /// Keys per chest; at least 1.
    int keyChestMax = 3;

    // Scene start: reads the stored count; a stored full set makes the room due and the
    // count start from 0.
    void Start(int keysPerChest);
    // A key arrived: the count goes up by one and is stored; a full set makes the room due.
    // Returns the counter's text, which keeps the full count ("3/3") until the next level.
    std::string Add();
    // The counter's text for the count in memory.
    std::string Label() const { return Label(currentKey); }
    std::string Label(int shown) const;
    // The chest room opened: the stored count goes back to 0.
    static void RoomOpened();
};

}  // namespace Quellbrook::Meta
