/*
 * Checks how saved values travel between the static fields of Data and DataHander and a key-value
 * store: under which key, in which text form, with which default and in which order. Tests set a
 * field, call its save method and look straight into the fixture's store, or put an entry there
 * and call the load. Static fields outlive a load, so NewProcess goes between saving and loading;
 * otherwise a value still in memory could pass for one read back. StartupLoad::Run does the whole
 * start-up read in one call, and several tests use it to see how one entry affects the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/flow/JsonHelper.h"
#include "game/flow/StartupLoad.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "tests/game/flow/SavedDataFixture.h"

using namespace Quellbrook::Data;
namespace TextForms = Platform::TextForms;

// A key's text is what finds an entry in an existing save, so a changed text loses the saved value
// without a compile error. The constant's name is no guide to it: BUDILDING is stored as BUILDING,
// KEY_HASGIFT as GIFT, and some texts have a dot after quellbrook while others have none.
TEST(DataKey, EveryKeyIsTheStoredText) {
    struct Case {
        // A reference to the constant itself, so the table copies no strings. The later comparison
        // with the literal goes by content because this side is a std::string.
        const std::string& key;
        const char* text;
    };
    const Case cases[] = {
        {DataKey::CURRENT_LEVEL, "pelko.quellbrookCURRENT_LEVEL"},
        {DataKey::CURRENT_LEVEL_INDEX, "pelko.quellbrookCURRENT_LEVEL_INDEX"},
        {DataKey::LEVEL_DATA, "pelko.quellbrookLEVEL_DATA"},
        {DataKey::CURRENT_COIN, "pelko.quellbrookCURRENT_COIN"},
        {DataKey::KEY_CURRENT_PLAYER_ID, "pelko.quellbrookCURRENT_PLAYER_ID"},
        {DataKey::IS_NEW_GAME, "pelko.quellbrookIS_NEW_GAME"},
        {DataKey::IS_TUTORIAL_KINGDOM, "pelko.quellbrookIS_TUTORIAL_KINGDOM"},
        {DataKey::BUDILDING, "pelko.quellbrookBUILDING"},
        {DataKey::TIME_GET_COIN, "pelko.quellbrookTIME_GET_COIN"},
        {DataKey::CURRENT_WORLD, "pelko.quellbrookCURRENT_WORLD"},
        {DataKey::WORLD_UNLOCK, "pelko.quellbrookWORLD_UNLOCK"},
        {DataKey::KINGDOM_ITEM, "pelko.quellbrookKINGDOM_ITEM"},
        {DataKey::KINGDOM_COMPLETE, "pelko.quellbrookKINGDOM_COMPLETE"},
        {DataKey::NEW_WORLD, "pelko.quellbrookNEW_WORLD"},
        {DataKey::AUDIO_STATUS, "pelko.quellbrookAUDIO_STATUS"},
        {DataKey::MUZIC_STATUS, "pelko.quellbrookMUZIC_STATUS"},
        {DataKey::VIBRATE_STATUS, "pelko.quellbrookVIBRATE_STATUS"},
        {DataKey::KEY_DAILY_REWARD, "pelko.quellbrook.KEY_DAILY_REWARD"},
        {DataKey::KEY_CURRENT_WEEK, "pelko.quellbrook.KEY_CURRENT_WEEK"},
        {DataKey::KEY_CURRENT_DAILY_GIFT, "pelko.quellbrook.KEY_CURRENT_DAILY_REWARD"},
        {DataKey::KEY_HASGIFT, "pelko.quellbrookGIFT"},
        {DataKey::KEY_DAY, "pelko.quellbrookDAY"},
        {DataKey::KEY_FISHGIFT, "pelko.quellbrookFISHGIFT"},
        {DataKey::KEY_PROCESSINDEX, "pelko.quellbrook.KEY_PROCESS"},
        {DataKey::KEY_PRECENT, "pelko.quellbrook.KEY_PRECENT"},
        {DataKey::KEY_USER_NAME, "pelko.quellbrook.KEY_USER_NAME"},
        {DataKey::KEY_COUNTRY_CODE, "pelko.quellbrook.KEY_COUNTRY_CODE"},
        {DataKey::KEY_PLAYER_ID, "pelko.quellbrook.KEY_PLAYER_ID"},
        {DataKey::KEY_CUSTOM_ID, "pelko.quellbrook.KEY_CUSTOM_ID"},
        {DataKey::KEY_BUILD_INDEX, "pelko.quellbrook.KEY_BUILD_INDEX"},
        {DataKey::KEY_TOUCHED_INDEX, "pelko.quellbrook.KEY_TOUCHED_INDEX"},
        {DataKey::KEY_STATUS_UPDATE, "pelko.quellbrook.KEY_STATUS_UPDATE"},
        {DataKey::KEY_VERSION_DONT_UPDATE, "pelko.quellbrook.KEY_VERSION_DONT_UPDATE"},
        {DataKey::KEY_LEVEL_BANK, "pelko.quellbrook.KEY_LEVEL_BANK"},
        {DataKey::KEY_CURRENT_KEY_CHESS, "pelko.quellbrook.KEY_CURRENT_KEY_CHESS"},
        {DataKey::IS_PLAYED, "pelko.quellbrookIS_PLAYED"},
        {DataKey::COMBO, "pelko.quellbrookCOMBO"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.text);
}

// The store starts empty, so each value expected here is what a load yields for an absent entry.
// Changing a default changes what players without that entry get, which is why they are spelled
// out one by one.
TEST_F(SavedData, AFirstStartReadsTheDefaultsAndWritesOnlyTheGiftFlag) {
    StartupLoad::Run();
    EXPECT_EQ(Data::currentCoin, 250);
    EXPECT_EQ(Data::currentLevel, 1);
    EXPECT_EQ(Data::currentLevelIndex, 0);
    // No saved order is an empty optional, not an empty list; the order tests below rely on this
    // difference.
    EXPECT_FALSE(Data::levelList.has_value());
    EXPECT_EQ(Data::currentPlayerID, "default");
    EXPECT_TRUE(DataHander::isNewGame);
    EXPECT_TRUE(DataHander::audioStatus);
    EXPECT_TRUE(DataHander::muzicStatus);
    EXPECT_TRUE(DataHander::vibrateStatus);
    EXPECT_EQ(DataHander::levelBank, 0);
    EXPECT_EQ(DataHander::currentWorld, 0);
    EXPECT_EQ(DataHander::worldUnlockIndex, 0);
    EXPECT_EQ(DataHander::buildIndex, 0);
    EXPECT_EQ(DataHander::touchedIndex, 0);
    EXPECT_EQ(DataHander::userName, "");
    EXPECT_EQ(DataHander::customID, "");
    EXPECT_EQ(DataHander::curDailyGift, 1) << "day 1 on offer";
    EXPECT_EQ(DataHander::weekNumber, 0);
    EXPECT_FALSE(DataHander::cantakegiftdaily);

    // Reading a default must not write it back. The assertion on the size stops the test if a load
    // starts saving, and the next line shows that the single entry is the gift flag.
    ASSERT_EQ(store->entries.size(), 1u);
    EXPECT_EQ(store->Int(DataKey::KEY_HASGIFT), 1);

    // Values read where they are used.
    EXPECT_EQ(DataHander::HasGift(), 1);
    // With no entry stored this reads 1, while the key chess and day values below read 0. HasGift
    // above returns 1 for another reason: the start-up load has just written it.
    EXPECT_EQ(DataHander::IsFishGift(), 1);
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 0);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(DataHander::LoadDataDay(day), 0);
    EXPECT_EQ(DataHander::SReward(), "");
    // StartupLoad::Run does not read these five, as the order test below shows, so they are loaded
    // by hand before their fields are checked.
    DataHander::LoadTutorialKingdom();
    DataHander::LoadStatusUpdate();
    DataHander::LoadVersionDontUpdate();
    DataHander::LoadProcessIndex();
    DataHander::LoadPrecentCurrent();
    EXPECT_FALSE(DataHander::isTutorialKingdom);
    EXPECT_FALSE(DataHander::isDontShowUpdate);
    EXPECT_EQ(DataHander::versionDontUpdate, 0);
    EXPECT_EQ(DataHander::processIndex, 0);
    EXPECT_EQ(DataHander::precentCurrent, 0);
    // Entries kept per item use a base key with the item's number appended, here the text of
    // BUDILDING followed by 4. LoadIsHasByID below instead takes the id itself as the whole key.
    EXPECT_EQ(DataHander::LoadValueIntByKey(DataKey::BUDILDING + "4"), 0);
    EXPECT_EQ(DataHander::LoadValueStringByKey(DataKey::TIME_GET_COIN + "4"), "");
    EXPECT_FALSE(DataHander::LoadIsHasByID("skin_red"));
    // Still one entry: the loads and direct reads since the first count have stored nothing
    // either.
    EXPECT_EQ(store->entries.size(), 1u);
}

// The store notes each access in its journal, and the skin callbacks add their own lines to the
// same list, so one comparison fixes the order across both. A read that is added, dropped or moved
// fails here.
TEST_F(SavedData, TheStartupLoadReadsInItsFixedOrder) {
    // Two callbacks in order: the first runs before the first read, the second after the last one
    // and returns the id to use when no skin has been chosen.
    StartupLoad::Skins skins{[&] { store->journal.push_back("skins: ownership"); },
                             [&] {
                                 store->journal.push_back("skins: first owned");
                                 return std::string("fish_blue");
                             }};
    StartupLoad::Run(skins);
    // The gift flag is the single write, and it follows the three daily reads. CURRENT_COIN comes
    // before LEVEL_DATA and the daily values after it, which matters to the test with damaged
    // level orders.
    const std::vector<std::string> expected = {
        "skins: ownership",
        "get " + DataKey::IS_NEW_GAME,
        "get " + DataKey::CURRENT_COIN,
        "get " + DataKey::CURRENT_LEVEL,
        "get " + DataKey::CURRENT_LEVEL_INDEX,
        "get " + DataKey::LEVEL_DATA,
        "get " + DataKey::KEY_LEVEL_BANK,
        "get " + DataKey::KEY_USER_NAME,
        "get " + DataKey::KEY_COUNTRY_CODE,
        "get " + DataKey::KEY_PLAYER_ID,
        "get " + DataKey::KEY_CUSTOM_ID,
        "get " + DataKey::KEY_BUILD_INDEX,
        "get " + DataKey::KEY_TOUCHED_INDEX,
        "get " + DataKey::AUDIO_STATUS,
        "get " + DataKey::MUZIC_STATUS,
        "get " + DataKey::VIBRATE_STATUS,
        "get " + DataKey::KEY_CURRENT_DAILY_GIFT,
        "get " + DataKey::KEY_CURRENT_WEEK,
        "get " + DataKey::KEY_DAILY_REWARD,
        "set " + DataKey::KEY_HASGIFT,
        "get " + DataKey::CURRENT_WORLD,
        "get " + DataKey::WORLD_UNLOCK,
        "get " + DataKey::KEY_CURRENT_PLAYER_ID,
        "skins: first owned",
    };
    EXPECT_EQ(store->journal, expected);
    EXPECT_EQ(Data::currentPlayerID, "fish_blue");
    // The first owned skin is put in the field alone. A later start therefore asks the callback
    // again until a choice has been saved.
    EXPECT_FALSE(store->Text(DataKey::KEY_CURRENT_PLAYER_ID).has_value()) << "the selection itself is not written";

    // A chosen skin is kept; the first skin is not granted again.
    store->SetString(DataKey::KEY_CURRENT_PLAYER_ID, "fish_gold");
    // Drops the first run's lines. Its own "skins: first owned" would otherwise be found by the
    // count below.
    store->journal.clear();
    NewProcess();
    StartupLoad::Run(skins);
    EXPECT_EQ(Data::currentPlayerID, "fish_gold");
    EXPECT_EQ(std::count(store->journal.begin(), store->journal.end(), "skins: first owned"), 0);
}

// The roll moves on both the gift day and the week, so entering the start-up scene twice without a
// restart must not apply it twice.
TEST_F(SavedData, TheDailyRollRunsOncePerProcess) {
    // Day 7 is the last before the wrap. The week has no entry and so counts from 0.
    store->SetInt(DataKey::KEY_CURRENT_DAILY_GIFT, 7);
    store->SetString(DataKey::KEY_DAILY_REWARD, "9_3");
    StartupLoad::Run();
    // Past day 7 the roll goes back to day 1 and adds one week: gift 7 and week 0 become gift 1
    // and week 1.
    EXPECT_EQ(DataHander::curDailyGift, 1);
    EXPECT_EQ(DataHander::weekNumber, 1);
    StartupLoad::Run();  // the start-up scene entered again in the same process
    EXPECT_EQ(DataHander::curDailyGift, 1);
    EXPECT_EQ(DataHander::weekNumber, 1);
    // The stored week is checked as well as the field, because a repeated roll could show in
    // either.
    EXPECT_EQ(store->Int(DataKey::KEY_CURRENT_WEEK), 1);
}

// Each row saves one field, inspects the raw entry and then reads it back after a simulated
// restart. The raw check matters because a save and a load that share the same wrong key or form
// would still agree with each other.
TEST_F(SavedData, EveryValueRoundTripsThroughTheStoreAtOnce) {
    struct Case {
        const std::string& key;
        std::function<void()> setAndSave;  // sets the field to a non-default value and saves it
        std::function<void()> load;
        std::function<bool()> loadedBack;
        // The alternative counts as well as the value: variants holding an int and a string never
        // compare equal, so a number saved as text fails.
        std::variant<int, std::string> stored;
    };
    // Booleans are stored as the texts True and False, not as numbers. The update pair needs care:
    // isDontShowUpdate goes under KEY_VERSION_DONT_UPDATE as text, and versionDontUpdate under
    // KEY_STATUS_UPDATE as an int. The last three rows have no field to fill, so their load does
    // nothing and loadedBack asks the store directly; it is an empty lambda because calling an
    // empty std::function throws. Both gift flags use 0, since 1 is what a first start reads.
    const Case cases[] = {
        {DataKey::CURRENT_COIN, [] { Data::currentCoin = 1234; DataController::SaveCurrentCoin(); }, DataController::LoadCurrentCoin, [] { return Data::currentCoin == 1234; }, 1234},
        {DataKey::CURRENT_LEVEL, [] { Data::currentLevel = 57; DataController::SaveCurrentLevel(); }, DataController::LoadCurrentLevel, [] { return Data::currentLevel == 57; }, 57},
        {DataKey::CURRENT_LEVEL_INDEX, [] { Data::currentLevelIndex = 13; DataController::SaveCurrentLevelIndex(); }, DataController::LoadCurrentLevelIndex, [] { return Data::currentLevelIndex == 13; }, 13},
        {DataKey::KEY_CURRENT_PLAYER_ID, [] { Data::currentPlayerID = "fish_pink"; DataController::SaveCurrentPlayerID(); }, DataController::LoadCurrentPlayerID, [] { return Data::currentPlayerID == "fish_pink"; }, std::string("fish_pink")},
        {DataKey::IS_NEW_GAME, [] { DataHander::isNewGame = false; DataHander::SaveNewGame(); }, DataHander::LoadNewGame, [] { return !DataHander::isNewGame; }, std::string("False")},
        {DataKey::IS_TUTORIAL_KINGDOM, [] { DataHander::isTutorialKingdom = true; DataHander::SaveTutorialKingdom(); }, DataHander::LoadTutorialKingdom, [] { return DataHander::isTutorialKingdom; }, std::string("True")},
        {DataKey::AUDIO_STATUS, [] { DataHander::audioStatus = false; DataHander::SaveAudioStatus(); }, DataHander::LoadAudioStatus, [] { return !DataHander::audioStatus; }, std::string("False")},
        {DataKey::MUZIC_STATUS, [] { DataHander::muzicStatus = false; DataHander::SaveMuzicStatus(); }, DataHander::LoadMuzicStatus, [] { return !DataHander::muzicStatus; }, std::string("False")},
        {DataKey::VIBRATE_STATUS, [] { DataHander::vibrateStatus = false; DataHander::SaveVibrateStatus(); }, DataHander::LoadVibrateStatus, [] { return !DataHander::vibrateStatus; }, std::string("False")},
        {DataKey::KEY_VERSION_DONT_UPDATE, [] { DataHander::isDontShowUpdate = true; DataHander::SaveStatusUpdate(); }, DataHander::LoadStatusUpdate, [] { return DataHander::isDontShowUpdate; }, std::string("True")},
        {DataKey::KEY_STATUS_UPDATE, [] { DataHander::versionDontUpdate = 120; DataHander::SaveVersionDontUpdate(); }, DataHander::LoadVersionDontUpdate, [] { return DataHander::versionDontUpdate == 120; }, 120},
        {DataKey::CURRENT_WORLD, [] { DataHander::currentWorld = 2; DataHander::SaveCurrentWorld(); }, DataHander::LoadCurrentWorld, [] { return DataHander::currentWorld == 2; }, 2},
        {DataKey::WORLD_UNLOCK, [] { DataHander::worldUnlockIndex = 3; DataHander::SaveWorldUnlock(); }, DataHander::LoadWorldUnlock, [] { return DataHander::worldUnlockIndex == 3; }, 3},
        {DataKey::KEY_USER_NAME, [] { DataHander::userName = "Mia"; DataHander::SaveUserName(); }, DataHander::LoadUserName, [] { return DataHander::userName == "Mia"; }, std::string("Mia")},
        {DataKey::KEY_COUNTRY_CODE, [] { DataHander::countryCode = "VN"; DataHander::SaveCountryCode(); }, DataHander::LoadCountryCode, [] { return DataHander::countryCode == "VN"; }, std::string("VN")},
        {DataKey::KEY_PLAYER_ID, [] { DataHander::playerID = "9F2A"; DataHander::SavePlayerID(); }, DataHander::LoadPlayerID, [] { return DataHander::playerID == "9F2A"; }, std::string("9F2A")},
        {DataKey::KEY_BUILD_INDEX, [] { DataHander::buildIndex = 8; DataHander::SaveBuildIndex(); }, DataHander::LoadBuildIndex, [] { return DataHander::buildIndex == 8; }, 8},
        {DataKey::KEY_TOUCHED_INDEX, [] { DataHander::touchedIndex = 41; DataHander::SaveTouchedIndex(); }, DataHander::LoadToucheIndex, [] { return DataHander::touchedIndex == 41; }, 41},
        {DataKey::KEY_LEVEL_BANK, [] { DataHander::levelBank = 2; DataHander::SaveLevelBank(); }, DataHander::LoadLevelBank, [] { return DataHander::levelBank == 2; }, 2},
        {DataKey::KEY_PROCESSINDEX, [] { DataHander::processIndex = 4; DataHander::SaveProcessIndex(); }, DataHander::LoadProcessIndex, [] { return DataHander::processIndex == 4; }, 4},
        {DataKey::KEY_PRECENT, [] { DataHander::precentCurrent = 70; DataHander::SavePrecentCurrent(); }, DataHander::LoadPrecentCurrent, [] { return DataHander::precentCurrent == 70; }, 70},
        {DataKey::KEY_CURRENT_KEY_CHESS, [] { DataHander::SaveKeyChessValue(2); }, [] {}, [] { return DataHander::LoadKeyChessValue() == 2; }, 2},
        {DataKey::KEY_FISHGIFT, [] { DataHander::UpdateFishGift(0); }, [] {}, [] { return DataHander::IsFishGift() == 0; }, 0},
        {DataKey::KEY_HASGIFT, [] { DataHander::UpdateHasGift(0); }, [] {}, [] { return DataHander::HasGift() == 0; }, 0},
    };
    for (const Case& c : cases) {
        c.setAndSave();
        auto it = store->entries.find(c.key);
        // Stops before the iterator is dereferenced, and shows that the save needs no later flush
        // to reach the store.
        ASSERT_NE(it, store->entries.end()) << c.key << " is written at once";
        EXPECT_EQ(it->second, c.stored) << c.key;
        // Drops the value set by setAndSave, so loadedBack can succeed only through the store.
        NewProcess();
        c.load();
        EXPECT_TRUE(c.loadedBack()) << c.key;
    }
}

// Two readers of stored booleans are held to one rule: the field behind AUDIO_STATUS and the
// ownership flag kept under a skin's id.
TEST_F(SavedData, BooleanTextsParseWithoutRegardToCaseOrBlanks) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Just the word true counts, in any mix of case and with blanks around it. Other text is false
    // rather than an error or the default: "yes" turns audioStatus off although it is on when no
    // entry exists.
    const Case cases[] = {{"True", true},   {"true", true},   {"TRUE", true},  {" true ", true},
                          {"False", false}, {"false", false}, {"yes", false},  {"1", false},
                          {"", false}};
    for (const Case& c : cases) {
        store->SetString(DataKey::AUDIO_STATUS, c.text);
        store->SetString("skin_red", c.text);
        DataHander::LoadAudioStatus();
        EXPECT_EQ(DataHander::audioStatus, c.expected) << '"' << c.text << '"';
        EXPECT_EQ(DataHander::LoadIsHasByID("skin_red"), c.expected) << '"' << c.text << '"';
    }
    // Reading is lenient but writing has one form, with a capital first letter.
    DataHander::SaveIsHasByID("skin_red", true);
    EXPECT_EQ(store->Text("skin_red"), "True");
    DataHander::SaveIsHasByID("skin_red", false);
    EXPECT_EQ(store->Text("skin_red"), "False");
}

// These texts are the save format, so they must not vary with the machine's language settings: a
// decimal comma would clash with the comma that separates the values.
TEST_F(SavedData, FloatsAndDatesAreStoredInTheirFixedTextForms) {
    const float placement[] = {-120.5f, 300.0f, 0.0f, 0.35f, 0.35f, 1.0f};
    std::string joined;
    // The separator is chosen before the append, so the first value gets none and the text has no
    // leading comma.
    for (float f : placement) joined += (joined.empty() ? "" : ",") + TextForms::FormatFloat(f);
    DataHander::SaveValueStringByKey(DataKey::KINGDOM_ITEM + "7", joined);
    // Whole numbers carry no decimal point, so 300.0f becomes 300, and 0.35f is written as 0.35
    // rather than its longer exact expansion.
    EXPECT_EQ(store->Text(DataKey::KINGDOM_ITEM + "7"), "-120.5,300,0,0.35,0.35,1");
    std::string back = DataHander::LoadValueStringByKey(DataKey::KINGDOM_ITEM + "7");
    for (float f : placement) {
        // Takes one value off the front each time: first -120.5, leaving 300,0,0.35,0.35,1. At the
        // last value find returns npos, for which substr takes the rest and the remainder becomes
        // empty.
        auto comma = back.find(',');
        // An exact comparison on purpose: the short text must parse back to the very same float,
        // not to one close by.
        EXPECT_EQ(TextForms::ParseFloat(back.substr(0, comma)), f);
        back = comma == std::string::npos ? "" : back.substr(comma + 1);
    }

    // Each part is a single digit to show the zero padding, and month and day differ to show that
    // the month comes first: 5 March gives 03/05.
    const Platform::DateTime stamp(2026, 3, 5, 7, 8, 9);
    DataHander::SaveValueStringByKey(DataKey::TIME_GET_COIN + "7", TextForms::FormatDateTime(stamp));
    EXPECT_EQ(store->Text(DataKey::TIME_GET_COIN + "7"), "03/05/2026 07:08:09");
    EXPECT_EQ(TextForms::ParseDateTime(DataHander::LoadValueStringByKey(DataKey::TIME_GET_COIN + "7")), stamp);
}

// Covers the wrapper object with its Items array, both through the saved entry and through
// JsonHelper directly. The numbers are out of order so that a sort on either path would be
// noticed.
TEST_F(SavedData, TheLevelOrderIsStoredAsItemsJson) {
    Data::levelList = std::vector<int>{5, 2, 9};
    DataController::SaveLevelList();
    EXPECT_EQ(store->Text(DataKey::LEVEL_DATA), R"({"Items":[5,2,9]})");
    NewProcess();
    DataController::LoadLevelList();
    // The inner parentheses keep the macro from splitting the braces at their commas. An absent
    // list would fail too, because an empty optional never equals a vector.
    EXPECT_EQ(Data::levelList, (std::vector<int>{5, 2, 9}));

    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{3, 1, 2}), R"({"Items":[3,1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[3,1,2]})"), (std::vector<int>{3, 1, 2}));
    // The layout chosen by the second argument may differ from the stored one, so its text is not
    // fixed, just its ability to be read back.
    EXPECT_EQ(JsonHelper::FromJson<int>(JsonHelper::ToJson(std::vector<int>{4, 6}, true)), (std::vector<int>{4, 6}));

    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Extra white space and unknown members are accepted, so a text need not match the written
    // form byte for byte.
    const Case readable[] = {{R"({ "Items" : [ 3 , 1 ] })", {3, 1}}, {R"({"Items":[1],"Extra":true})", {1}}};
    for (const Case& c : readable) {
        store->SetString(DataKey::LEVEL_DATA, c.text);
        // Without this the previous row's order would stay in memory and could hide a load that
        // failed.
        NewProcess();
        DataController::LoadLevelList();
        EXPECT_EQ(Data::levelList, c.expected) << c.text;
    }

    // An absent entry leaves the order as it is.
    store->DeleteKey(DataKey::LEVEL_DATA);
    // Set after the entry is gone, so finding 8 afterwards means the load neither cleared nor
    // replaced the list.
    Data::levelList = std::vector<int>{8};
    DataController::LoadLevelList();
    EXPECT_EQ(Data::levelList, std::vector<int>{8});
}

// A damaged entry costs the player the order but not the rest of the save, and the text stays in
// the store instead of being erased.
TEST_F(SavedData, AnUnreadableLevelOrderReadsAsAbsentWithAWarning) {
    // In turn: no JSON, a cut-off text, a bare array, Items as a string, a string among the
    // numbers, a fraction, no Items, and an empty Items. The last two are well-formed but still
    // count as unreadable, so a loaded order has at least one entry.
    const char* damaged[] = {"garbage", R"({"Items":[1,2)", "[1,2]", R"({"Items":"1,2"})", R"({"Items":[1,"x"]})",
                             R"({"Items":[2.5]})", "{}", R"({"Items":[]})"};
    for (const char* text : damaged) {
        store->SetString(DataKey::LEVEL_DATA, text);
        store->SetInt(DataKey::CURRENT_COIN, 999);
        NewProcess();
        // Created anew for each text, so the count below belongs to one start-up load.
        Platform::LogRecorder log;
        StartupLoad::Run();
        EXPECT_FALSE(Data::levelList.has_value()) << text;
        // Exactly one, so the rest of the load must stay quiet too. The next line requires the
        // warning to name the key.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u) << text;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, DataKey::LEVEL_DATA)) << text;
        EXPECT_EQ(Data::currentCoin, 999) << "the load goes on: " << text;
        // The daily values are read after LEVEL_DATA, so this covers the part of the load behind
        // the damaged text, while the coins are read before it.
        EXPECT_EQ(DataHander::curDailyGift, 1) << text;
        EXPECT_EQ(store->Text(DataKey::LEVEL_DATA), text) << "the saved text is kept";
    }

    // Saving before any order exists must not overwrite the one saved.
    store->SetString(DataKey::LEVEL_DATA, R"({"Items":[4,1]})");
    // Leaves the list in memory absent while the store holds a good one. The save must then warn
    // and write nothing.
    NewProcess();
    Platform::LogRecorder log;
    DataController::SaveLevelList();
    EXPECT_EQ(store->Text(DataKey::LEVEL_DATA), R"({"Items":[4,1]})");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
}

namespace {

// The 36-character lower-case form of a random (version 4) GUID.
bool IsRandomGuid(const std::string& s) {
    // Comes first because the fixed positions 14 and 19 are read at the end.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison catches both faults: a missing dash at one of the four places and a dash
        // anywhere else.
        if (dash != (s[i] == '-')) return false;
        if (!dash && std::string_view("0123456789abcdef").find(s[i]) == std::string_view::npos) return false;
    }
    // In the GUID text layout, index 14 holds the version digit and index 19 the variant, which is
    // 8, 9, a or b for this kind.
    return s[14] == '4' && std::string_view("89ab").find(s[19]) != std::string_view::npos;
}

}  // namespace

// The id is created on the first call to CustomID and saved in that call. From then on the stored
// text wins, whatever the clock says.
TEST_F(SavedData, TheCustomIdIsMadeOnceAndKept) {
    const std::string id = DataHander::CustomID();
    EXPECT_TRUE(IsRandomGuid(id.substr(0, 36))) << id;
    // The part after the GUID is the fixture's clock at creation, month first as in the date test.
    EXPECT_EQ(id.substr(36), " time: 03/10/2026 09:15:00");
    EXPECT_EQ(store->Text(DataKey::KEY_CUSTOM_ID), id);

    // A rebuilt id would carry 14:15:00 instead of 09:15:00, so moving the clock exposes one even
    // before its GUID is compared.
    clock->Advance(Platform::TimeSpan::FromHours(5));
    EXPECT_EQ(DataHander::CustomID(), id);
    NewProcess();
    StartupLoad::Run();
    EXPECT_EQ(DataHander::CustomID(), id) << "after a restart";

    store->DeleteKey(DataKey::KEY_CUSTOM_ID);
    NewProcess();
    DataHander::LoadCustomID();
    // Compares the GUID parts alone: after the clock was moved, the time parts could differ even
    // if the GUID were repeated.
    EXPECT_NE(DataHander::CustomID().substr(0, 36), id.substr(0, 36)) << "another player, another id";
}
