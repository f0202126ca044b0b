#pragma once
// The kingdom's arithmetic, apart from the scene objects that use it: production of a spot,
// the placement rules of a dragged spot, the bank badges and the star ratings.
#include <optional>
#include <vector>

#include "platform/core/Vector.h"

namespace Quellbrook::Controller {

class KingdomRules {
public:
    // A spot's batch is due once strictly more than one cycle has passed.
    static bool IsDue(double elapsedSeconds, int cycleSeconds) { return elapsedSeconds > cycleSeconds; }
    // Cycles' worth a batch pays: one right after a build, else the time since the harvest,
    // capped by the time the world needs to fill the bank, over the cycle (single precision).
    static float CoinFactor(bool newStage, double elapsedSeconds, float timeFull, int cycleSeconds);
    // Worth of each of the batch's coins (one per built stage): the yield is shared out in
    // whole numbers first, so a yield below the stage count pays 0.
    static int CoinValue(float factor, int yield, int stage);
    // Coins a second of a built stage.
    static float CoinS(int yield, int cycleSeconds) {
        return static_cast<float>(yield) / static_cast<float>(cycleSeconds);
    }
    // Coins an hour, whole.
    static int CoinsPerHour(int yield, int cycleSeconds) {
        return static_cast<int>(static_cast<long long>(yield) * 3600 / cycleSeconds);
    }
    // Seconds the world takes to make one bank: nullopt when it makes nothing.
    static std::optional<float> TimeFull(int capacity, float totalTime);

    struct Ranges {
        float xMin = -500, xMax = 500, yMin = -800, yMax = 300;
        float scaleMin = 0.1f, scaleMax = 0.75f;
        float coefficient = 2;
    };
    // The clamped place of a drag to `pos` (z kept from `current`).
    static Platform::Vector3 Move(Platform::Vector3 current, Platform::Vector3 pos, const Ranges& r);
    // The scale after a height change of `dy`; nullopt when the step would leave the range or
    // is not a number (the scale stays).
    static std::optional<Platform::Vector3> Scale(Platform::Vector3 scale, float dy, const Ranges& r);
    // The drawing order of a spot: lower feet draw in front.
    static int SortOrder(float y, float footY, float scaleX);

    enum class Bank { None, Waiting, Full };
    static Bank BankBadge(float coinInBank, int capacity);

    // Which of `count` stars a star rating of `index` out of `total` fills; nullopt when
    // `index` is above `total` (the stars stay as they are).
    static std::optional<std::vector<bool>> LevelStars(int index, int total, int count);
    // A stage bar of `count` stars at `index` (stage count - 1): its fill and the filled stars.
    static float ProcessFill(int index, int count);
    static std::vector<bool> ProcessStars(int index, int count);
};

}  // namespace Quellbrook::Controller
