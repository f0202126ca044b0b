#pragma once
// Keeps the saved level order playable. A stored order can be damaged (edited by hand, written
// by an older build with more levels): the game manager and the launcher both repair it
// before they index into it.
namespace Quellbrook::Data {

class LevelOrder {
public:
    // An order with an entry outside 1..Config.maxLevel, or with more than maxLevel entries,
    // is rebuilt as 1..maxLevel shuffled, the index set to 0 and both saved, with a warning
    // quoting the stored text. A negative index becomes 0 (saved). A missing order, or a
    // shorter valid one, is left alone: the caller plays it through and refills it.
    // True when something was changed.
    static bool Repair();
};

}  // namespace Quellbrook::Data
