/*
 * Loads the tunables asset on first use, checks its values and lists its fields for the type
 * registry. The static getters and setters in the header all go through Instance(), so whichever
 * is called first pays for the load and may throw. OnEnable() rejects bad values by throwing, and
 * Instance() adds the asset's name to that error on its way out. The level count is checked
 * separately, when MaxLevel() is called.
 */
#include "game/flow/Config.h"

#include <cmath>
#include <string>

#include "game/flow/Constant.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"

namespace Quellbrook::Common {

Config& Config::Instance() {
    if (Config* c = instance.Get()) return *c;
    Config* loaded = nullptr;
    try {
        loaded = Platform::Resources::Load<Config>(Constant::CONFIG);
    } catch (const Platform::AssetError& e) {
        throw Platform::AssetError("the tunables asset \"" + std::string(Constant::CONFIG) + "\" could not be loaded: " + e.what());
    }
    // Reached only after a successful load. A failed one leaves the reference unset, so the next
    // call tries again and reports the error again instead of handing out a half-checked asset.
    instance = loaded;
    return *loaded;
}

// The field defaults to 0, so an asset that never sets it is refused here and not during loading;
// the other tunables stay readable.
int Config::MaxLevel() {
    const Config& c = Instance();
    if (c.maxLevel < 1)
        throw Platform::AssetError("\"" + std::string(Constant::CONFIG) + "\": maxLevel is " + std::to_string(c.maxLevel) +
                                   "; it must be the number of level templates, at least 1");
    return c.maxLevel;
}

// Values the game would act on wrongly (a wait that never ends, a pin that runs backwards)
// are refused when the asset loads, naming the field.
void Config::OnEnable() {
    // Throws, so the first bad field ends OnEnable(): later fields go unreported and the wait
    // below is not built.
    auto refuse = [](const char* field, const std::string& value, const char* expected) {
        throw Platform::AssetError(std::string(field) + " is " + value + "; it must be " + expected);
    };
    // The finite test is needed because every comparison with NaN is false, so NaN would slip past
    // "< 0", as would positive infinity. Exactly 0 is accepted here, whereas the coefficient below
    // must be greater than 0.
    if (!std::isfinite(timeDelayEvaporation) || timeDelayEvaporation < 0.0f)
        refuse("timeDelayEvaporation", Platform::TextForms::FormatFloat(timeDelayEvaporation), "0 or more seconds");
    if (!std::isfinite(stickSpeedBackwardCoefficient) || stickSpeedBackwardCoefficient <= 0.0f)
        refuse("stickSpeedBackwardCoefficient", Platform::TextForms::FormatFloat(stickSpeedBackwardCoefficient),
               "a factor above 0");
    if (keyChestMaxValue < 1) refuse("keyChestMaxValue", std::to_string(keyChestMaxValue), "at least 1 key");
    if (watchValue < 0) refuse("watchValue", std::to_string(watchValue), "a multiplier of 0 or more");
    // Derived once from the checked number. Code that changes timeDelayEvaporation later must
    // rebuild this too, or DelayEvaporation() keeps returning the old wait.
    _delayEvaporation = Platform::WaitSeconds(timeDelayEvaporation);
}

// The strings are the names other code finds the fields by: ConfigInspectorMarks.cpp marks
// "isPlayTest" and "levelTest" through them, so rename both places together. _delayEvaporation is
// left out because OnEnable() computes it.
void Config::Describe(Platform::TypeBuilder<Config>& t) {
    t.Field("maxLevel", &Config::maxLevel)
        .Field("levelTutorialKingdom", &Config::levelTutorialKingdom)
        .Field("levelOpenRate", &Config::levelOpenRate)
        .Field("keyChestMaxValue", &Config::keyChestMaxValue)
        .Field("stickSpeedBackwardCoefficient", &Config::stickSpeedBackwardCoefficient)
        .Field("timeDelayEvaporation", &Config::timeDelayEvaporation)
        .Field("watchValue", &Config::watchValue)
        .Field("isAdmob", &Config::isAdmob)
        .Field("isRewardedIntertitial", &Config::isRewardedIntertitial)
        .Field("isShowCrossAds", &Config::isShowCrossAds)
        .Field("isShowTutorial", &Config::isShowTutorial)
        .Field("interstitialAdShowCount", &Config::interstitialAdShowCount)
        .Field("timeInterAdShowDelay", &Config::timeInterAdShowDelay)
        .Field("admobDeviceTests", &Config::admobDeviceTests)
        .Field("admobAndroidBannerId", &Config::admobAndroidBannerId)
        .Field("admobAndroidIntertitialId", &Config::admobAndroidIntertitialId)
        .Field("admobAndroidRewardedId", &Config::admobAndroidRewardedId)
        .Field("admobAndroidRewardedIntertitialId", &Config::admobAndroidRewardedIntertitialId)
        .Field("admobIosBannerId", &Config::admobIosBannerId)
        .Field("admobIosIntertitialId", &Config::admobIosIntertitialId)
        .Field("admobIosRewardedId", &Config::admobIosRewardedId)
        .Field("admobIosRewardedIntertitialId", &Config::admobIosRewardedIntertitialId)
        .Field("ironSourceAndroidAppKey", &Config::ironSourceAndroidAppKey)
        .Field("ironSourceIosAppKey", &Config::ironSourceIosAppKey)
        .Field("worldLevelUnlock", &Config::worldLevelUnlock)
        .Field("coinsBankValue", &Config::coinsBankValue)
        .Field("priceUpdateBank", &Config::priceUpdateBank)
        .Field("isPlayTest", &Config::isPlayTest)
        .Field("levelTest", &Config::levelTest);
}

PLATFORM_REGISTER_TYPE(Config, "Quellbrook.Common.Config")

}  // namespace Quellbrook::Common
