/*
 * Moves settings, progress and identity values between the static fields of DataHander and the
 * key-value store. A load overwrites its field with the stored value or with the default given in
 * the call, and a save writes the field as it stands, so a changed field outlives the process only
 * once its save has run. Booleans are stored as text and numbers as integers. The daily reward
 * adds logic on top: LoadDataDaily compares today's date with the last claim and moves the day and
 * week on, while HasClaimReward records a claim. Reset works on the fields alone and leaves the
 * store untouched.
 */
#include "game/flow/DataHander.h"

#include <cstdint>
#include <random>

#include "game/flow/DataKey.h"
#include "platform/core/Clock.h"
#include "platform/core/TextForms.h"
#include "platform/store/Prefs.h"

namespace Quellbrook::Data {

using Platform::Prefs;
namespace TextForms = Platform::TextForms;

namespace {

// The default is text because it goes through the same parser as a stored value. It replaces only
// an absent key: a stored text that is no boolean gives false, even where the default is "true".
bool LoadBool(const std::string& key, const char* defaultText) {
    return TextForms::ParseBool(Prefs::GetString(key, defaultText));
}
void SaveBool(const std::string& key, bool value) { Prefs::SetString(key, TextForms::FormatBool(value)); }

// Unpadded numbers without the year. HasClaimReward stores this text and IsClaimReward compares it
// as a whole, so a change of format would make a claim already made today look unclaimed.
std::string TodayText() {
    const Platform::DateTime now = Platform::Clock::Now();
    return TextForms::FormatInt(now.Day()) + "_" + TextForms::FormatInt(now.Month());
}

// Version 4 (random) in the hyphenated lower-case form. The id is the backend login, so its
// bits come straight from the system's random source rather than a seeded generator.
std::string NewGuid() {
    std::random_device device;
    // Two 32-bit draws fill one 64-bit word. The first is widened before the shift, because
    // shifting a 32-bit value by 32 is undefined.
    auto draw64 = [&device] { return (static_cast<std::uint64_t>(device()) << 32) | static_cast<std::uint32_t>(device()); };
    std::uint64_t hi = draw64(), lo = draw64();
    // The version digit 4 goes into bits 12 to 15, which print as the first digit of the third
    // group.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become 10, the standard variant, so the fourth group begins with 8, 9, a or
    // b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12, which makes the 36
        // characters reserved above.
        if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
        const std::uint64_t word = i < 16 ? hi : lo;
        // The highest four bits come first: i = 0 shifts by 60 and i = 15 by 0, then i = 16 starts
        // the low half at 60 again.
        out.push_back(kHex[(word >> (60 - 4 * (i % 16))) & 0xF]);
    }
    return out;
}

// Has to stay above onCompletedShowADTime, since initialisers within one file run from top to
// bottom and that field copies this value. Reset uses it again later.
const Platform::DateTime processStart = Platform::Clock::Now();

}  // namespace

Platform::DateTime DataHander::onCompletedShowADTime = processStart;

// An absent key counts as a new game, until the flag is first saved as false.
void DataHander::LoadNewGame() { isNewGame = LoadBool(DataKey::IS_NEW_GAME, "true"); }
void DataHander::SaveNewGame() { SaveBool(DataKey::IS_NEW_GAME, isNewGame); }
void DataHander::LoadTutorialKingdom() { isTutorialKingdom = LoadBool(DataKey::IS_TUTORIAL_KINGDOM, "false"); }
void DataHander::SaveTutorialKingdom() { SaveBool(DataKey::IS_TUTORIAL_KINGDOM, isTutorialKingdom); }
// An absent sound or vibration setting loads as true although the fields start as false, so until
// these loads have run the settings read as off.
void DataHander::LoadAudioStatus() { audioStatus = LoadBool(DataKey::AUDIO_STATUS, "true"); }
void DataHander::SaveAudioStatus() { SaveBool(DataKey::AUDIO_STATUS, audioStatus); }
void DataHander::LoadMuzicStatus() { muzicStatus = LoadBool(DataKey::MUZIC_STATUS, "true"); }
void DataHander::SaveMuzicStatus() { SaveBool(DataKey::MUZIC_STATUS, muzicStatus); }
void DataHander::LoadVibrateStatus() { vibrateStatus = LoadBool(DataKey::VIBRATE_STATUS, "true"); }
void DataHander::SaveVibrateStatus() { SaveBool(DataKey::VIBRATE_STATUS, vibrateStatus); }
void DataHander::LoadCurrentWorld() { currentWorld = Prefs::GetInt(DataKey::CURRENT_WORLD, 0); }
void DataHander::SaveCurrentWorld() { Prefs::SetInt(DataKey::CURRENT_WORLD, currentWorld); }
void DataHander::LoadWorldUnlock() { worldUnlockIndex = Prefs::GetInt(DataKey::WORLD_UNLOCK, 0); }
void DataHander::SaveWorldUnlock() { Prefs::SetInt(DataKey::WORLD_UNLOCK, worldUnlockIndex); }
void DataHander::LoadUserName() { userName = Prefs::GetString(DataKey::KEY_USER_NAME); }
void DataHander::SaveUserName() { Prefs::SetString(DataKey::KEY_USER_NAME, userName); }
void DataHander::LoadCountryCode() { countryCode = Prefs::GetString(DataKey::KEY_COUNTRY_CODE); }
void DataHander::SaveCountryCode() { Prefs::SetString(DataKey::KEY_COUNTRY_CODE, countryCode); }
void DataHander::LoadPlayerID() { playerID = Prefs::GetString(DataKey::KEY_PLAYER_ID); }
void DataHander::SavePlayerID() { Prefs::SetString(DataKey::KEY_PLAYER_ID, playerID); }
void DataHander::LoadCustomID() { customID = Prefs::GetString(DataKey::KEY_CUSTOM_ID); }
void DataHander::SaveCustomID() { Prefs::SetString(DataKey::KEY_CUSTOM_ID, customID); }
void DataHander::LoadBuildIndex() { buildIndex = Prefs::GetInt(DataKey::KEY_BUILD_INDEX, 0); }
void DataHander::SaveBuildIndex() { Prefs::SetInt(DataKey::KEY_BUILD_INDEX, buildIndex); }
void DataHander::LoadToucheIndex() { touchedIndex = Prefs::GetInt(DataKey::KEY_TOUCHED_INDEX, 0); }
void DataHander::SaveTouchedIndex() { Prefs::SetInt(DataKey::KEY_TOUCHED_INDEX, touchedIndex); }
void DataHander::LoadLevelBank() { levelBank = Prefs::GetInt(DataKey::KEY_LEVEL_BANK, 0); }
void DataHander::SaveLevelBank() { Prefs::SetInt(DataKey::KEY_LEVEL_BANK, levelBank); }
void DataHander::LoadProcessIndex() { processIndex = Prefs::GetInt(DataKey::KEY_PROCESSINDEX, 0); }
void DataHander::SaveProcessIndex() { Prefs::SetInt(DataKey::KEY_PROCESSINDEX, processIndex); }
void DataHander::LoadPrecentCurrent() { precentCurrent = Prefs::GetInt(DataKey::KEY_PRECENT, 0); }
void DataHander::SavePrecentCurrent() { Prefs::SetInt(DataKey::KEY_PRECENT, precentCurrent); }
void DataHander::LoadStatusUpdate() { isDontShowUpdate = LoadBool(DataKey::KEY_VERSION_DONT_UPDATE, "False"); }
void DataHander::SaveStatusUpdate() { SaveBool(DataKey::KEY_VERSION_DONT_UPDATE, isDontShowUpdate); }
void DataHander::LoadVersionDontUpdate() { versionDontUpdate = Prefs::GetInt(DataKey::KEY_STATUS_UPDATE, 0); }
void DataHander::SaveVersionDontUpdate() { Prefs::SetInt(DataKey::KEY_STATUS_UPDATE, versionDontUpdate); }

// This value has no field: both calls go straight to the store, so there is no copy in memory to
// keep in step.
int DataHander::LoadKeyChessValue() { return Prefs::GetInt(DataKey::KEY_CURRENT_KEY_CHESS, 0); }
void DataHander::SaveKeyChessValue(int value) { Prefs::SetInt(DataKey::KEY_CURRENT_KEY_CHESS, value); }

// Only the field is tested, not the key: an empty field gets a new id that is written over
// whatever is stored. LoadCustomID therefore has to run before the first call in a process, or a
// returning player's id would be replaced.
const std::string& DataHander::CustomID() {
    if (customID.empty()) {
        customID = NewGuid() + " time: " + TextForms::FormatDateTime(Platform::Clock::Now());
        SaveCustomID();
    }
    return customID;
}

// The key is used exactly as given, without the game's prefix, so the caller supplies the complete
// key.
int DataHander::LoadValueIntByKey(const std::string& key) { return Prefs::GetInt(key, 0); }
void DataHander::SaveValueIntByKey(const std::string& key, int value) { Prefs::SetInt(key, value); }
std::string DataHander::LoadValueStringByKey(const std::string& key) { return Prefs::GetString(key); }
void DataHander::SaveValueStringByKey(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }
bool DataHander::LoadIsHasByID(const std::string& id) { return TextForms::ParseBool(Prefs::GetString(id)); }
void DataHander::SaveIsHasByID(const std::string& id, bool isHas) { SaveBool(id, isHas); }

// Absent reads as 1, the same value LoadDataDaily writes while today is unclaimed.
int DataHander::HasGift() { return Prefs::GetInt(DataKey::KEY_HASGIFT, 1); }
void DataHander::UpdateHasGift(int index) { Prefs::SetInt(DataKey::KEY_HASGIFT, index); }
// The day number is appended to the key, so day 3 is stored under a key ending in DAY3. Absent
// reads as 0, which is also what ResetAllDays writes.
int DataHander::LoadDataDay(int indexDay) { return Prefs::GetInt(DataKey::KEY_DAY + TextForms::FormatInt(indexDay), 0); }
void DataHander::UpdateDataDay(int indexDay, int index) { Prefs::SetInt(DataKey::KEY_DAY + TextForms::FormatInt(indexDay), index); }
void DataHander::ResetAllDays() {
    for (int day = 1; day <= 7; ++day) UpdateDataDay(day, 0);
}
int DataHander::IsFishGift() { return Prefs::GetInt(DataKey::KEY_FISHGIFT, 1); }
void DataHander::UpdateFishGift(int index) { Prefs::SetInt(DataKey::KEY_FISHGIFT, index); }
void DataHander::SaveDailyGift() { Prefs::SetInt(DataKey::KEY_CURRENT_DAILY_GIFT, curDailyGift); }
void DataHander::SaveCurrentWeek() { Prefs::SetInt(DataKey::KEY_CURRENT_WEEK, weekNumber); }
std::string DataHander::SReward() { return Prefs::GetString(DataKey::KEY_DAILY_REWARD); }
// Before the first claim the stored text is empty, which no date equals, so the result is false.
bool DataHander::IsClaimReward() { return TodayText() == SReward(); }
// Stores the date alone. The claimed day number is written by SaveDailyGift; without that save the
// next day's roll would offer the same day again.
void DataHander::HasClaimReward() { Prefs::SetString(DataKey::KEY_DAILY_REWARD, TodayText()); }

// Starts from the stored values each time, so repeated calls before a claim do not add up: a
// stored 3 gives 4 on each call. Once today is claimed, the stored day stays as it is.
void DataHander::LoadDataDaily() {
    curDailyGift = Prefs::GetInt(DataKey::KEY_CURRENT_DAILY_GIFT, 0);
    weekNumber = Prefs::GetInt(DataKey::KEY_CURRENT_WEEK, 0);
    if (IsClaimReward()) return;
    // The day on offer is one past the last claimed day, however many days have passed.
    ++curDailyGift;
    UpdateHasGift(1);
    if (curDailyGift > 7) {
        ResetAllDays();
        curDailyGift = 1;
        // The key holds the last claimed day: nothing of the new week is claimed yet, and
        // writing 1 here would make a restart before the claim offer day 2.
        Prefs::SetInt(DataKey::KEY_CURRENT_DAILY_GIFT, 0);
        cantakegiftdaily = true;
        ++weekNumber;
        // Weeks run 0, 1, 2, 3 and back to 0. As the day key is already 0 here, another roll
        // before the claim gives day 1 without moving the week on again.
        if (weekNumber > 3) weekNumber = 0;
        SaveCurrentWeek();
    }
    // Also covers a stored week above 3 when no new week has begun; only the field is corrected,
    // not the key.
    if (weekNumber > 3) weekNumber = 0;
}

// The values repeat the initialisers in the class, so a new field needs an entry in both places.
// Stored values come back with the next loads.
void DataHander::Reset() {
    isNewGame = true;
    isTutorialKingdom = false;
    levelBank = 0;
    isDontShowUpdate = false;
    versionDontUpdate = 100;
    currentWorld = 0;
    worldUnlockIndex = 0;
    audioStatus = muzicStatus = vibrateStatus = false;
    weekNumber = 0;
    curDailyGift = 0;
    processIndex = 0;
    precentCurrent = 0;
    userName.clear();
    playerID.clear();
    customID.clear();
    countryCode.clear();
    buildIndex = 0;
    touchedIndex = 0;
    isOpenChest = false;
    onCompletedShowADTime = processStart;
    timeFull = 0.0f;
    isGetBank = false;
    version_app = "1.0.0";
    descritption_app = "Update";
    currentIdBuild = -1;
    isKingdom = false;
    isLoadBank = false;
    cantakegiftdaily = false;
    idSelect.clear();
    precentIndex = 10;
    isWin = false;
    isGift = false;
    indexCountryCurrent = 0;
    isGetKey_ = false;
}

}  // namespace Quellbrook::Data
