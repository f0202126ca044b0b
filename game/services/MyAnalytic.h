#pragma once
// The game's analytics vocabulary and its one way to send an event.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace Quellbrook::Controller {

class MyAnalytic {
public:
    static constexpr const char* PLAYER_WIN = "PLAYER_WIN";
    static constexpr const char* PLAYER_LOSE = "PLAYER_LOSE";
    static constexpr const char* PLAYER_CLICK_START = "PLAYER_CLICK_START";
    static constexpr const char* PLAYER_CLICK_BANK = "PLAYER_CLICK_BANK";
    static constexpr const char* PLAYER_SKIP = "PLAYER_SKIP";
    static constexpr const char* PLAYER_REPLAY = "PLAYER_REPLAY";
    static constexpr const char* PLAYER_START_LEVEL = "PLAYER_START_LEVEL";
    static constexpr const char* PLAYER_CLICK_RANK = "PLAYER_CLICK_RANK";
    static constexpr const char* PLAYER_BUILD_KINGDOM = "PLAYER_BUILD_KINGDOM";
    static constexpr const char* PLAYER_TOUCHED_KINGDOM = "PLAYER_TOUCHED_BUILD_ITEM";
    static constexpr const char* PLAYER_WATCH_VIDEO_SUCCESS = "PLAYER_WATCH_VIDEO_SUCCESS";
    static constexpr const char* PLAYER_WATCH_VIDEO_FAIL = "PLAYER_WATCH_VIDEO_FAIL";
    static constexpr const char* START_LEVEL_1_FUNNEL = "start_level_1_funnel";
    static constexpr const char* START_LEVEL_12_FUNNEL = "start_level_12_funnel";
    static constexpr const char* COMPLETE_LEVEL_1_FUNNEL = "complete_level_1_funnel";
    static constexpr const char* BUILD_FIRST_KINGDOM_ITEM = "build_first_kingdom_item";

    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* COIN = "COIN";
    static constexpr const char* BUILD_INDEX = "BUILD_INDEX";
    static constexpr const char* TOUCHED_INDEX = "TOUCHED_INDEX";

    // With a parameter name or a value: the event with one text parameter `paramater` =
    // `value` (an absent one reads as empty). With neither: the bare event.
    static void LogEvent(const std::string& name, std::optional<std::string> paramater = std::nullopt,
                         std::optional<std::string> value = std::nullopt);
    // Events with several typed parameters (the paid impression).
    static void LogEvent(const std::string& name, std::vector<Platform::AnalyticsParameter> parameters);
};

}  // namespace Quellbrook::Controller
