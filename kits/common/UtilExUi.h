#pragma once
// The game's switch between two sets of images (its `UtilEx` takes it in).
#include <cstdint>
#include <span>

#include "platform/ui/Image.h"

class UtilExUi {
public:
    // 1: the first dark hidden and the first light shown; 2: the first two of each; 3: every
    // dark hidden and every light shown; any other number: every dark shown, every light
    // hidden. Arrays too short for the number, or absent images among the ones it touches,
    // raise the index error or the null-reference error before anything changes.
    static void ActiveObject(std::span<Platform::Image* const> darks, std::span<Platform::Image* const> lights,
                             std::int32_t number);
};
