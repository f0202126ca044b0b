#pragma once
// One row of the leaderboard: rank, flag (may be none), name and level.
#include <string>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

class PlayerInfo {
public:
    int rank = 0;
    Platform::Ref<Platform::Sprite> flag;
    std::string name;
    int level = 0;

    PlayerInfo() = default;
    PlayerInfo(int rank, Platform::Sprite* flag, std::string name, int level)
        : rank(rank), flag(flag), name(std::move(name)), level(level) {}
};
