#include "game/level/LevelSounds.h"

namespace Quellbrook::Core {

Platform::Event<const std::string&>& LevelSounds::Requested() {
    static Platform::Event<const std::string&> requested;
    return requested;
}

void LevelSounds::Play(const std::string& name) {
    Requested().Invoke(name);
    // The sound player joins here once it is part of the game.
}

}  // namespace Quellbrook::Core
