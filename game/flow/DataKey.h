/*
 * Builds the strings under which saved values are kept, so that loads and saves agree on each key.
 * Each string is made once at start-up by putting a common prefix before a name; some are complete
 * keys, others are stems to which the caller adds a number or an id. The text is part of a
 * player's save: if one changes, the old value is no longer found and its load falls back to the
 * default.
 */
#pragma once
// The keys of every saved value. Most begin with the game's prefix; skin ids and the
// per-level tutorial flags (level number + "LEVEL_COMPLETE") are stored without it.
#include <string>
#include <string_view>

namespace Quellbrook::Data {

class DataKey {
    // Being constexpr, the prefix is ready before any of the keys below is built from it.
    static constexpr std::string_view GAME_KEY = "pelko.quellbrook";
    // Joins the two parts without a separator. Names that are to have a dot after the prefix bring
    // it themselves, as ".KEY_USER_NAME" does.
    static std::string Prefixed(std::string_view name) { return std::string(GAME_KEY).append(name); }

public:
    // Inline gives the program one object of each key, however many files include this header.
    static inline const std::string CURRENT_LEVEL = Prefixed("CURRENT_LEVEL");
    // Kept apart from the level number: the index goes back to 0 when a new level order starts,
    // while the level number keeps rising.
    static inline const std::string CURRENT_LEVEL_INDEX = Prefixed("CURRENT_LEVEL_INDEX");
    static inline const std::string LEVEL_DATA = Prefixed("LEVEL_DATA");
    static inline const std::string CURRENT_COIN = Prefixed("CURRENT_COIN");
    static inline const std::string KEY_CURRENT_PLAYER_ID = Prefixed("CURRENT_PLAYER_ID");
    static inline const std::string IS_NEW_GAME = Prefixed("IS_NEW_GAME");
    static inline const std::string IS_TUTORIAL_KINGDOM = Prefixed("IS_TUTORIAL_KINGDOM");
    // Followed by a building id.
    static inline const std::string BUDILDING = Prefixed("BUILDING");
    static inline const std::string TIME_GET_COIN = Prefixed("TIME_GET_COIN");
    static inline const std::string CURRENT_WORLD = Prefixed("CURRENT_WORLD");
    static inline const std::string WORLD_UNLOCK = Prefixed("WORLD_UNLOCK");
    static inline const std::string KINGDOM_ITEM = Prefixed("KINGDOM_ITEM");
    static inline const std::string KINGDOM_COMPLETE = Prefixed("KINGDOM_COMPLETE");
    // Followed by a world number.
    static inline const std::string NEW_WORLD = Prefixed("NEW_WORLD");
    static inline const std::string AUDIO_STATUS = Prefixed("AUDIO_STATUS");
    static inline const std::string MUZIC_STATUS = Prefixed("MUZIC_STATUS");
    static inline const std::string VIBRATE_STATUS = Prefixed("VIBRATE_STATUS");
    static inline const std::string KEY_DAILY_REWARD = Prefixed(".KEY_DAILY_REWARD");
    static inline const std::string KEY_CURRENT_WEEK = Prefixed(".KEY_CURRENT_WEEK");
    // Holds the number of the last claimed day. The similar KEY_DAILY_REWARD holds the date of
    // that claim, and the daily roll needs both.
    static inline const std::string KEY_CURRENT_DAILY_GIFT = Prefixed(".KEY_CURRENT_DAILY_REWARD");
    static inline const std::string KEY_HASGIFT = Prefixed("GIFT");
    // Followed by the day of the week, 1 to 7.
    static inline const std::string KEY_DAY = Prefixed("DAY");
    static inline const std::string KEY_FISHGIFT = Prefixed("FISHGIFT");
    static inline const std::string KEY_PROCESSINDEX = Prefixed(".KEY_PROCESS");
    static inline const std::string KEY_PRECENT = Prefixed(".KEY_PRECENT");
    static inline const std::string KEY_USER_NAME = Prefixed(".KEY_USER_NAME");
    static inline const std::string KEY_COUNTRY_CODE = Prefixed(".KEY_COUNTRY_CODE");
    static inline const std::string KEY_PLAYER_ID = Prefixed(".KEY_PLAYER_ID");
    static inline const std::string KEY_CUSTOM_ID = Prefixed(".KEY_CUSTOM_ID");
    static inline const std::string KEY_BUILD_INDEX = Prefixed(".KEY_BUILD_INDEX");
    static inline const std::string KEY_TOUCHED_INDEX = Prefixed(".KEY_TOUCHED_INDEX");
    // An integer is stored under this key and a boolean text under the next. Exchanging the two
    // would make the loads read the wrong kind of value from existing saves.
    static inline const std::string KEY_STATUS_UPDATE = Prefixed(".KEY_STATUS_UPDATE");
    static inline const std::string KEY_VERSION_DONT_UPDATE = Prefixed(".KEY_VERSION_DONT_UPDATE");
    static inline const std::string KEY_LEVEL_BANK = Prefixed(".KEY_LEVEL_BANK");
    static inline const std::string KEY_CURRENT_KEY_CHESS = Prefixed(".KEY_CURRENT_KEY_CHESS");
    static inline const std::string IS_PLAYED = Prefixed("IS_PLAYED");
    static inline const std::string COMBO = Prefixed("COMBO");

    // Unused copies of values whose live copies are DataHander's.
    static inline int weekNumber = 0;
    static inline int curDailyGift = 0;
    static inline bool cantakegiftdaily = false;
    static inline bool pauseUpdateFetchIcon = false;
    static inline int processIndex = 0;
    static inline int procentCurrent = 0;
};

}  // namespace Quellbrook::Data
