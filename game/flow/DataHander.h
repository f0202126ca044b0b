#pragma once
// Every saved value that is not Data's, with its load and save, and the flags the screens
// share. Loads read the key into the field; saves write the field to the key at once.
#include <string>

#include "platform/core/DateTime.h"

namespace Quellbrook::Data {

class DataHander {
public:
    // Stored (the key is named in each pair's load and save).
    static inline bool isNewGame = true;
    static inline bool isTutorialKingdom = false;
    static inline int levelBank = 0;
    static inline bool isDontShowUpdate = false;
    static inline int versionDontUpdate = 100;  // replaced by its load, 0 when absent
    static inline int currentWorld = 0;
    static inline int worldUnlockIndex = 0;
    static inline bool audioStatus = false;
    static inline bool muzicStatus = false;
    static inline bool vibrateStatus = false;
    static inline int weekNumber = 0;
    // The last claimed day; the daily roll advances it in memory to the day on offer.
    static inline int curDailyGift = 0;
    static inline int processIndex = 0;
    static inline int precentCurrent = 0;
    static inline std::string userName;
    static inline std::string playerID;
    static inline std::string customID;
    static inline std::string countryCode;
    static inline int buildIndex = 0;
    static inline int touchedIndex = 0;

    // In memory only.
    static inline bool isOpenChest = false;
    static Platform::DateTime onCompletedShowADTime;  // the process start
    static inline float timeFull = 0.0f;
    static inline bool isGetBank = false;
    static inline std::string version_app = "1.0.0";
    static inline std::string descritption_app = "Update";
    static inline int currentIdBuild = -1;
    static inline bool isKingdom = false;
    static inline bool isLoadBank = false;
    static inline bool cantakegiftdaily = false;
    static inline std::string idSelect;
    static inline int precentIndex = 10;
    static inline bool isWin = false;
    static inline bool isGift = false;
    static inline int indexCountryCurrent = 0;

    static bool IsGetKey() { return isGetKey_; }
    static void SetIsGetKey(bool value) { isGetKey_ = value; }

    static void LoadNewGame();
    static void SaveNewGame();
    static void LoadTutorialKingdom();
    static void SaveTutorialKingdom();
    static void LoadAudioStatus();
    static void SaveAudioStatus();
    static void LoadMuzicStatus();
    static void SaveMuzicStatus();
    static void LoadVibrateStatus();
    static void SaveVibrateStatus();
    static void LoadCurrentWorld();
    static void SaveCurrentWorld();
    static void LoadWorldUnlock();
    static void SaveWorldUnlock();
    static void LoadUserName();
    static void SaveUserName();
    static void LoadCountryCode();
    static void SaveCountryCode();
    static void LoadPlayerID();
    static void SavePlayerID();
    static void LoadCustomID();
    static void SaveCustomID();
    static void LoadBuildIndex();
    static void SaveBuildIndex();
    static void LoadToucheIndex();
    static void SaveTouchedIndex();
    static void LoadLevelBank();
    static void SaveLevelBank();
    static void LoadProcessIndex();
    static void SaveProcessIndex();
    static void LoadPrecentCurrent();
    static void SavePrecentCurrent();
    // isDontShowUpdate, under KEY_VERSION_DONT_UPDATE.
    static void LoadStatusUpdate();
    static void SaveStatusUpdate();
    // versionDontUpdate, under KEY_STATUS_UPDATE.
    static void LoadVersionDontUpdate();
    static void SaveVersionDontUpdate();

    static int LoadKeyChessValue();
    static void SaveKeyChessValue(int value);

    // The backend login id, made once: a new random GUID, " time: " and the local date-time,
    // written to its key at once.
    static const std::string& CustomID();

    static int LoadValueIntByKey(const std::string& key);
    static void SaveValueIntByKey(const std::string& key, int value);
    static std::string LoadValueStringByKey(const std::string& key);
    static void SaveValueStringByKey(const std::string& key, const std::string& value);
    // Ownership under a skin id: false when absent or not a boolean text.
    static bool LoadIsHasByID(const std::string& id);
    static void SaveIsHasByID(const std::string& id, bool isHas);

    static int HasGift();
    static void UpdateHasGift(int index);
    static int LoadDataDay(int indexDay);
    static void UpdateDataDay(int indexDay, int index);
    static void ResetAllDays();
    static int IsFishGift();
    static void UpdateFishGift(int index);
    static void SaveDailyGift();
    static void SaveCurrentWeek();
    // The last claim's date as day "_" month ("5_3"), empty before any claim.
    static std::string SReward();
    static bool IsClaimReward();
    static void HasClaimReward();
    // The daily roll: which day of which week the daily reward offers.
    static void LoadDataDaily();

    // Back to the values a new process starts from.
    static void Reset();

private:
    static inline bool isGetKey_ = false;
};

}  // namespace Quellbrook::Data
