#pragma once
// The tunables: authored numbers and switches, loaded once from the resource "Config".
// Remote configuration overwrites some of them in memory; nothing writes them back.
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Common {

class Config : public Platform::DataAsset {
public:
    // The loaded asset. Raises AssetError naming "Config" when the resource is missing or
    // malformed, so a broken build fails at its first use instead of on a null asset.
    static Config& Instance();

    // Raises AssetError when the asset's maxLevel is below 1: no level order can be built.
    static int MaxLevel();
    static int LevelTutorialKingdom() { return Instance().levelTutorialKingdom; }
    static int LevelOpenRate() { return Instance().levelOpenRate; }
    static int KeyChestMaxValue() { return Instance().keyChestMaxValue; }
    static float StickSpeedBackwardCoefficient() { return Instance().stickSpeedBackwardCoefficient; }
    static float TimeDelayEvaporation() { return Instance().timeDelayEvaporation; }
    // Shared by every lava particle; each co_await of a copy waits afresh.
    static Platform::WaitSeconds DelayEvaporation() { return Instance()._delayEvaporation; }
    static int WatchValue() { return Instance().watchValue; }
    static bool IsAdmob() { return Instance().isAdmob; }
    static const std::string& AdmobAndroidBannerId() { return Instance().admobAndroidBannerId; }
    static const std::string& AdmobAndroidIntertitialId() { return Instance().admobAndroidIntertitialId; }
    static const std::string& AdmobAndroidRewardedId() { return Instance().admobAndroidRewardedId; }
    static const std::string& AdmobIosBannerId() { return Instance().admobIosBannerId; }
    static const std::string& AdmobIosIntertitialId() { return Instance().admobIosIntertitialId; }
    static const std::string& AdmobIosRewardedId() { return Instance().admobIosRewardedId; }
    static bool IsRewardedIntertitial() { return Instance().isRewardedIntertitial; }
    static bool IsShowCrossAds() { return Instance().isShowCrossAds; }
    static bool IsShowTutorial() { return Instance().isShowTutorial; }
    static int TimeInterAdShowDelay() { return Instance().timeInterAdShowDelay; }
    static int InterstitialAdShowCount() { return Instance().interstitialAdShowCount; }
    static const std::vector<std::string>& AdDeviceTests() { return Instance().admobDeviceTests; }
    static const std::vector<int>& ListWorldLevelUnlock() { return Instance().worldLevelUnlock; }
    static const std::vector<int>& CoinsBankValue() { return Instance().coinsBankValue; }
    static const std::vector<int>& PriceUpdateBank() { return Instance().priceUpdateBank; }
    // The game runs the Android ids on every device.
    static const std::string& AdmobBannerId() { return Instance().admobAndroidBannerId; }
    static const std::string& AdmobInterstitialId() { return Instance().admobAndroidIntertitialId; }
    static const std::string& AdmobRewardedId() { return Instance().admobAndroidRewardedId; }
    static const std::string& AdmobRewardedIntertitialId() { return Instance().admobAndroidRewardedIntertitialId; }
    static const std::string& AppKey() { return Instance().ironSourceAndroidAppKey; }
    static bool IsPlayTest() { return Instance().isPlayTest; }
    static Platform::Ref<Platform::SceneObject> LevelTest() { return Instance().levelTest; }

    static void SetIsAdmob(bool v) { Instance().isAdmob = v; }
    static void SetAdmobAndroidBannerId(std::string v) { Instance().admobAndroidBannerId = std::move(v); }
    static void SetAdmobAndroidIntertitialId(std::string v) { Instance().admobAndroidIntertitialId = std::move(v); }
    static void SetAdmobAndroidRewardedId(std::string v) { Instance().admobAndroidRewardedId = std::move(v); }
    static void SetAdmobIosBannerId(std::string v) { Instance().admobIosBannerId = std::move(v); }
    static void SetAdmobIosIntertitialId(std::string v) { Instance().admobIosIntertitialId = std::move(v); }
    static void SetAdmobIosRewardedId(std::string v) { Instance().admobIosRewardedId = std::move(v); }
    static void SetIsRewardedIntertitial(bool v) { Instance().isRewardedIntertitial = v; }
    static void SetIsShowCrossAds(bool v) { Instance().isShowCrossAds = v; }
    static void SetIsShowTutorial(bool v) { Instance().isShowTutorial = v; }
    static void SetTimeInterAdShowDelay(int v) { Instance().timeInterAdShowDelay = v; }
    static void SetInterstitialAdShowCount(int v) { Instance().interstitialAdShowCount = v; }
    static void SetIsPlayTest(bool v) { Instance().isPlayTest = v; }
    static void SetLevelTest(Platform::Ref<Platform::SceneObject> v) { Instance().levelTest = std::move(v); }

    void OnEnable() override;

    static void Describe(Platform::TypeBuilder<Config>& t);

private:
    // Authored fields, with the defaults a new asset starts from.
    int maxLevel = 0;
    int levelTutorialKingdom = 10;
    int levelOpenRate = 15;
    int keyChestMaxValue = 3;
    float stickSpeedBackwardCoefficient = 1.0f;  // 0.1 to 5
    float timeDelayEvaporation = 0.1f;           // 0 to 1 seconds
    int watchValue = 5;
    bool isAdmob = false;
    bool isRewardedIntertitial = false;
    bool isShowCrossAds = false;
    bool isShowTutorial = true;
    int interstitialAdShowCount = 3;
    int timeInterAdShowDelay = 25;
    std::vector<std::string> admobDeviceTests;
    // The ad network's published test units, so a build without its own ids never serves live ads.
    std::string admobAndroidBannerId = "ca-app-pub-3940256099942544/6300978111";
    std::string admobAndroidIntertitialId = "ca-app-pub-3940256099942544/1033173712";
    std::string admobAndroidRewardedId = "ca-app-pub-3940256099942544/5224354917";
    std::string admobAndroidRewardedIntertitialId = "ca-app-pub-3940256099942544/5354046379";
    std::string admobIosBannerId = "ca-app-pub-3940256099942544/2934735716";
    std::string admobIosIntertitialId = "ca-app-pub-3940256099942544/4411468910";
    std::string admobIosRewardedId = "ca-app-pub-3940256099942544/1712485313";
    std::string admobIosRewardedIntertitialId = "ca-app-pub-3940256099942544/6978759866";
    std::string ironSourceAndroidAppKey;
    std::string ironSourceIosAppKey;
    std::vector<int> worldLevelUnlock;
    std::vector<int> coinsBankValue;
    std::vector<int> priceUpdateBank;
    bool isPlayTest = false;
    // A level map template; typed as its scene object until the level map exists.
    Platform::Ref<Platform::SceneObject> levelTest;

    // Run-time state, built when the asset is enabled.
    Platform::WaitSeconds _delayEvaporation{0.0f};

    static inline Platform::Ref<Config> instance;
};

}  // namespace Quellbrook::Common
