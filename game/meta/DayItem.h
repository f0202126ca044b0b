#pragma once
// One day tile of the daily reward: its day number, its coins (or, on the seventh day of a
// skin week, the week's daily skin), the tick once claimed and today's highlight. Claims are
// stored under DAY + the tile's day of the week.
#include <string>
#include <vector>

#include "game/meta/SkinData.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Image;
class Label;
class SceneObject;
class Sprite;
}  // namespace Platform

class DayItem : public Platform::Component {
public:
    static constexpr int kSkinDay = 7;

    // Authored.
    /// The tile's picture (an Image); on the seventh day also a rich label below it for the
    /// week's skin description, shown through the localization.
    Platform::Ref<Platform::SceneObject> bg;
    /// The tile when claimed, today's highlight (claimed or not), and not claimed.
    Platform::Ref<Platform::Sprite> dayIsClaimed;
    Platform::Ref<Platform::Sprite> dayIsNotClaimed;
    Platform::Ref<Platform::Sprite> dayNotClaim;
    /// The tick shown on a claimed day.
    Platform::Ref<Platform::Image> stick;
    /// The reward: a rich coin label; on the seventh day that label holds a plain coin label,
    /// and a skeletal preview of the skin sits beside it.
    Platform::Ref<Platform::SceneObject> gift;
    /// Shows `day`.
    Platform::Ref<Platform::Label> txtDay;
    /// The tile's day of the week, 1 to 7.
    int dayIndex = 1;
    /// The day's coins (paid twice over by a claim).
    int scoreIndex = 0;

    // Run-time, read from the store at every load.
    /// The day number shown: dayIndex + 7 × the week.
    int day = 1;
    /// Today's reward is due (GIFT reads 1).
    bool hasGift = false;
    /// This day is claimed (DAY + dayIndex reads 1).
    bool claimed = false;
    /// The catalogue's daily-reward skins, one per skin week, as of the last load.
    std::vector<SkinData> skinDaily;

    void LoadDay(int week);
    void CheckDay(int weekIndex);
    void SetBGCurrentDay();
    void UpdateDay(int weekIndex);

    // Whether this tile's claim gives a skin rather than coins, as of the last load: the
    // seventh day while FISHGIFT reads 1 and the catalogue has a daily skin for the week.
    bool GivesSkin() const { return givesSkin_; }

    static void Describe(Platform::TypeBuilder<DayItem>& t);

private:
    void SetBackground(const Platform::Ref<Platform::Sprite>& sprite);
    void ShowTick(bool shown);

    bool givesSkin_ = false;
};
