#pragma once
// Numbers and names the game writes in wherever it uses them.
#include <string_view>

namespace Quellbrook::Common {

class Constant {
public:
    static constexpr float DELTAL_STICK_HEAD = 0.215f;
    static constexpr float DEAULT_STICK_A = 1.321f;
    static constexpr float DELTA_MOVEMENT_STICK_HEAD = 0.9f;
    static constexpr float DELTA_DYNAMIC_STICK_HEAD2 = 0.205f;
    static constexpr float DELTA_DYNAMIC_STICK_HEAD = 0.205f;
    static constexpr float DELTA_DYNAMIC_STICK = -0.544f;

    static constexpr std::string_view CONFIG = "Config";
    static constexpr std::string_view DEATH_LAYER = "Death";
    // "{0}" is replaced by the level number.
    static constexpr std::string_view NORMAL_LEVEL_FORMAT = "level_{0}";
    static constexpr std::string_view HARD_LEVEL_FORMAT = "hard_level_{0}";
};

}  // namespace Quellbrook::Common
