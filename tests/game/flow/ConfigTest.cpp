/*
 * Checks how Config and PrefabResources load their JSON assets through the running engine, and
 * what they answer when an asset is complete, partial, missing or malformed. Apart from the first
 * test, which uses the project's own assets, each test writes a small asset into an AssetsRoot,
 * starts an engine on it and reads values through the static getters. The getters take no engine
 * argument, so an engine must be alive before the first call. Failures are compared as message
 * text through ErrorOf and Has.
 */
#include "game/flow/Config.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/Constant.h"
#include "game/flow/PrefabResources.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "tests/game/flow/AssetsRoot.h"

using Quellbrook::Common::Config;
using Quellbrook::Common::PrefabResources;

namespace {

// Runs f and returns the text of the AssetError it throws. Any other exception type passes through
// and fails the test. The "(no error)" result contains none of the fragments the tests look for,
// so a call that wrongly succeeds fails the check too.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const Platform::AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

}  // namespace

TEST(Config, TheAuthoredAssetsLoadAndAreKeptOnce) {
    Platform::Engine engine;
    Config& first = Config::Instance();
    // Compares addresses, not values: a second Instance() call must return the same object instead
    // of loading another copy.
    EXPECT_EQ(&first, &Config::Instance());
    EXPECT_GE(Config::MaxLevel(), 1);
    EXPECT_EQ(Config::KeyChestMaxValue(), 3);
    EXPECT_EQ(Config::TimeDelayEvaporation(), 0.1f);
    EXPECT_EQ(Config::DelayEvaporation().seconds, 0.1f);
    EXPECT_FALSE(Config::ListWorldLevelUnlock().empty());
    // The prices are for steps between bank levels, so four capacities need three prices.
    EXPECT_EQ(Config::CoinsBankValue().size(), Config::PriceUpdateBank().size() + 1) << "the top bank level has no price";
    EXPECT_EQ(Config::AdmobBannerId(), Config::AdmobAndroidBannerId());
    EXPECT_FALSE(Config::LevelTest());

    Platform::Ref<Platform::SceneObject> root = PrefabResources::LevelRootPrefab();
    ASSERT_TRUE(root);
    // The prefab reference resolves to a template, the form meant for instantiating, and not to an
    // object already placed in a scene.
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(root->Name(), "LevelRoot");
    EXPECT_EQ(&PrefabResources::Instance(), &PrefabResources::Instance());
}

TEST(Config, OmittedFieldsTakeTheDefaultsOfANewAsset) {
    AssetsRoot assets;
    // Only maxLevel is authored; every other value checked below must come from the defaults. They
    // are not all zero or empty: isShowTutorial starts true and levelOpenRate starts at 15, while
    // the lists start empty.
    assets.Resource("Config", R"({"type": "Quellbrook.Common.Config", "fields": {"maxLevel": 12}})");
    Platform::Engine engine({.assetsRoot = assets.Path()});
    EXPECT_EQ(Config::MaxLevel(), 12);
    EXPECT_EQ(Config::LevelTutorialKingdom(), 10);
    EXPECT_EQ(Config::LevelOpenRate(), 15);
    EXPECT_EQ(Config::KeyChestMaxValue(), 3);
    EXPECT_EQ(Config::StickSpeedBackwardCoefficient(), 1.0f);
    EXPECT_EQ(Config::TimeDelayEvaporation(), 0.1f);
    EXPECT_EQ(Config::WatchValue(), 5);
    EXPECT_FALSE(Config::IsAdmob());
    EXPECT_FALSE(Config::IsRewardedIntertitial());
    EXPECT_FALSE(Config::IsShowCrossAds());
    EXPECT_TRUE(Config::IsShowTutorial());
    EXPECT_EQ(Config::InterstitialAdShowCount(), 3);
    EXPECT_EQ(Config::TimeInterAdShowDelay(), 25);
    EXPECT_TRUE(Config::AdDeviceTests().empty());
    EXPECT_TRUE(Config::ListWorldLevelUnlock().empty());
    EXPECT_TRUE(Config::CoinsBankValue().empty());
    EXPECT_TRUE(Config::PriceUpdateBank().empty());
    EXPECT_TRUE(Config::AppKey().empty());
    EXPECT_FALSE(Config::IsPlayTest());
    // Loops over the addresses of the ad ids, so an id left without a default shows up as an empty
    // string in the failure output.
    for (const std::string* id : {&Config::AdmobAndroidBannerId(), &Config::AdmobAndroidIntertitialId(),
                                  &Config::AdmobAndroidRewardedId(), &Config::AdmobRewardedIntertitialId(),
                                  &Config::AdmobIosBannerId(), &Config::AdmobIosIntertitialId(), &Config::AdmobIosRewardedId()})
        EXPECT_TRUE(Has(*id, "ca-app-pub-3940256099942544/")) << *id;
}

TEST(Config, RemoteValuesLiveInMemoryUntilTheProcessEnds) {
    AssetsRoot assets;
    assets.Resource("Config", R"({"type": "Quellbrook.Common.Config",
                                  "fields": {"maxLevel": 3, "isShowTutorial": true, "timeInterAdShowDelay": 25}})");
    {
        // The inner scope destroys this engine before the next one starts. Values set here are
        // visible at once through the getters, and AdmobBannerId() follows the Android id that was
        // set.
        Platform::Engine engine({.assetsRoot = assets.Path()});
        Config::SetIsAdmob(true);
        Config::SetIsShowTutorial(false);
        Config::SetTimeInterAdShowDelay(40);
        Config::SetAdmobAndroidBannerId("remote-banner");
        EXPECT_TRUE(Config::IsAdmob());
        EXPECT_FALSE(Config::IsShowTutorial());
        EXPECT_EQ(Config::TimeInterAdShowDelay(), 40);
        EXPECT_EQ(Config::AdmobBannerId(), "remote-banner");
    }
    // A second engine on the same folder reads the authored values again, 25 and not 40 for the ad
    // delay, which shows that the setters neither write to the asset file nor carry over between
    // engines.
    Platform::Engine next({.assetsRoot = assets.Path()});
    EXPECT_FALSE(Config::IsAdmob());
    EXPECT_TRUE(Config::IsShowTutorial());
    EXPECT_EQ(Config::TimeInterAdShowDelay(), 25);
    EXPECT_NE(Config::AdmobBannerId(), "remote-banner");
}

TEST(Config, MissingOrUnusableAssetsAreErrorsNamingWhatIsMissing) {
    AssetsRoot assets;
    Platform::Engine engine({.assetsRoot = assets.Path()});
    // Neither asset exists yet. The message must quote the resource name, and asking again must
    // fail the same way.
    EXPECT_TRUE(Has(ErrorOf([] { Config::Instance(); }), "\"Config\"")) << ErrorOf([] { Config::Instance(); });
    EXPECT_TRUE(Has(ErrorOf([] { Config::MaxLevel(); }), "\"Config\""));
    EXPECT_TRUE(Has(ErrorOf([] { PrefabResources::LevelRootPrefab(); }), "\"PrefabResources\""));

    // Once authored, the same process finds them.
    assets.Resource("Config", R"({"type": "Quellbrook.Common.Config", "fields": {"levelOpenRate": 4}})");
    assets.Resource("PrefabResources", R"({"type": "Quellbrook.Common.PrefabResources", "fields": {}})");
    // A failed load is not remembered: with the file now written, the same engine loads it. An
    // omitted maxLevel stays 0, which does not stop the load or LevelOpenRate(); the error comes
    // only when MaxLevel() is asked for. A missing levelRootPrefab likewise surfaces at its
    // getter.
    EXPECT_EQ(Config::LevelOpenRate(), 4);
    const std::string noLevels = ErrorOf([] { Config::MaxLevel(); });
    EXPECT_TRUE(Has(noLevels, "maxLevel is 0")) << noLevels;
    const std::string noRoot = ErrorOf([] { PrefabResources::LevelRootPrefab(); });
    EXPECT_TRUE(Has(noRoot, "levelRootPrefab")) << noRoot;
}

TEST(Config, MalformedAssetIsAnErrorNamingTheField) {
    AssetsRoot assets;
    // The JSON itself is well formed; only the type of the value is wrong, text where a number
    // belongs. The error must name both the asset and the field.
    assets.Resource("Config", R"({"type": "Quellbrook.Common.Config", "fields": {"maxLevel": "many"}})");
    Platform::Engine engine({.assetsRoot = assets.Path()});
    const std::string error = ErrorOf([] { Config::Instance(); });
    EXPECT_TRUE(Has(error, "Config")) << error;
    EXPECT_TRUE(Has(error, "maxLevel")) << error;
}

TEST(Config, ValuesTheGameWouldMisuseAreRefusedNamingTheField) {
    struct Case {
        const char* fields;
        const char* fragment;
    };
    // Each row holds one unusable value. 1e300 is a valid JSON number but beyond the range of a
    // float, so its row checks only the start of the message and not how the value is printed.
    const Case cases[] = {
        {R"("timeDelayEvaporation": -0.5)", "timeDelayEvaporation is -0.5"},
        {R"("timeDelayEvaporation": 1e300)", "timeDelayEvaporation is "},
        {R"("stickSpeedBackwardCoefficient": 0)", "stickSpeedBackwardCoefficient is 0"},
        {R"("keyChestMaxValue": 0)", "keyChestMaxValue is 0"},
        {R"("watchValue": -2)", "watchValue is -2"},
    };
    for (const auto& c : cases) {
        // A fresh folder and engine for each row, so no row sees a Config loaded by an earlier
        // one. maxLevel is 1 so that the row's own field is the only one at fault.
        AssetsRoot assets;
        assets.Resource("Config", std::string(R"({"type": "Quellbrook.Common.Config", "fields": {"maxLevel": 1, )") +
                                      c.fields + "}}");
        Platform::Engine engine({.assetsRoot = assets.Path()});
        const std::string error = ErrorOf([] { Config::Instance(); });
        EXPECT_TRUE(Has(error, "\"Config\"")) << error;
        EXPECT_TRUE(Has(error, c.fragment)) << error;
    }
}

namespace {

// Records when the wait returned by Config has run out, so the test can tell on which step a
// routine resumes.
class Evaporation : public Platform::Component {
public:
    bool done = false;
    Platform::Routine Run() {
        co_await Config::DelayEvaporation();
        done = true;
    }
};

}  // namespace

TEST(Config, TheEvaporationWaitLastsTheAuthoredDelay) {
    AssetsRoot assets;
    assets.Resource("Config", R"({"type": "Quellbrook.Common.Config", "fields": {"maxLevel": 1, "timeDelayEvaporation": 0.25}})");
    Platform::Engine engine({.assetsRoot = assets.Path()});
    // The delay of 0.25 is exactly two steps of 0.125, and both are exact in binary, so no
    // rounding can shift the step on which a routine wakes. Routine a starts before step 1 and
    // ends on step 2; b starts after step 1 and ends on step 3.
    Platform::FixedStepDriver driver(engine, 0.125);
    auto* a = Platform::SceneObject::Create("a")->AddComponent<Evaporation>();
    auto* b = Platform::SceneObject::Create("b")->AddComponent<Evaporation>();
    a->StartRoutine(a->Run());
    driver.Step();
    EXPECT_FALSE(a->done);
    b->StartRoutine(b->Run());  // the shared wait counts from each await
    driver.Step();
    EXPECT_TRUE(a->done);
    EXPECT_FALSE(b->done);
    driver.Step();
    EXPECT_TRUE(b->done);
}
