#pragma once
// The hint-completion key of the level being played: its number followed by
// "LEVEL_COMPLETE". Pins and hands read it when they start.
#include <string>

namespace Platform {
class Component;
}

namespace Quellbrook::Core {

class LevelKey {
public:
    // The level number at the current order index; -1, with one error naming `who` and the
    // index, when the index lies outside the level order.
    static int CurrentLevel(const Platform::Component& who);
    // Empty when CurrentLevel has none.
    static std::string CompleteKey(const Platform::Component& who);
};

}  // namespace Quellbrook::Core
