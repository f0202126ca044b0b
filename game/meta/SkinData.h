#pragma once
// One entry of the skin catalogue. Ownership (isHas) is replaced from storage at start-up,
// so its authored value never counts.
#include <string>

#include "platform/core/TypeRegistry.h"

struct SkinData {
    /// Name of the skin in the fish's skeletal data; what every fish view wears.
    std::string skinName;
    /// Language term of the text shown for a daily-reward skin on the seventh day of the
    /// daily reward.
    std::string description;
    /// Price in coins (0 for the default skin).
    int coin = 0;
    /// Can be bought with coins (shows the buy control).
    bool isBuyCoin = false;
    /// Can be unlocked by a rewarded video (shows the video control).
    bool isWatchVideo = false;
    /// Given by the daily reward (shows the daily control; never a random gift).
    bool isDailyReward = false;
    /// Unique, non-empty; also the storage key of the ownership entry.
    std::string id;
    /// Owned.
    bool isHas = false;

    static void Describe(Platform::TypeBuilder<SkinData>& t);
};
