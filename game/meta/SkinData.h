#pragma once
// One skin of the skin catalogue: what the fish views apply, what it costs and how it is won.
// The catalogue that owns these entries and stores their ownership comes with the skins screen.
#include <string>

struct SkinData {
    /// Name of the skin in the fish's skeleton data; what every fish view applies.
    std::string skinName;
    /// Shown for a daily-reward skin on the seventh day of the daily reward.
    std::string description;
    /// Price in coins.
    int coin = 0;
    /// Can be bought with coins.
    bool isBuyCoin = false;
    /// Can be unlocked by a rewarded video.
    bool isWatchVideo = false;
    /// Given by the daily reward; never drawn as a random gift.
    bool isDailyReward = false;
    /// Unique id; also the storage key of the ownership entry.
    std::string id;
    /// Owned; replaced from storage at start-up.
    bool isHas = false;
};
