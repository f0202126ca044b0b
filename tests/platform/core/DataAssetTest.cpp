/*
 * Checks that an asset whose OnEnable throws is reported as an AssetError carrying both the
 * asset's name and the thrown text. The test writes a bad and a good JSON file into a temporary
 * folder, points an engine at it and loads both by name.
 */
#include "platform/core/DataAsset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "tests/platform/store/TempFolder.h"
#include "platform/core/TypeBuilder.h"

using namespace Platform;

namespace {

class CheckedAsset : public DataAsset {
public:
    int count = 0;
    static void Describe(TypeBuilder<CheckedAsset>& t) { t.Field("count", &CheckedAsset::count); }
    // Sees the values read from the JSON, so a check on count here judges the file's contents and
    // not the default 0.
    void OnEnable() override {
        if (count < 0) throw AssetError("count must not be negative");
    }
};
PLATFORM_REGISTER_TYPE(CheckedAsset, "Tests.CheckedAsset")

}  // namespace

TEST(DataAsset, AnAssetThatRejectsItsContentsFailsEveryLoadAndIsNotCached) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "resources");
    WriteFile(dir / "resources/Bad.json", R"({"type": "Tests.CheckedAsset", "fields": {"count": -1}})");
    WriteFile(dir / "resources/Good.json", R"({"type": "Tests.CheckedAsset", "fields": {"count": 2}})");
    Engine engine({.assetsRoot = dir.Path()});
    // The second pass matters: had the first failure left the object cached, Load would return it
    // and reach ADD_FAILURE.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            engine.GetAssets().Load<CheckedAsset>("Bad");
            ADD_FAILURE() << "the rejected asset loaded on attempt " << attempt;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("\"Bad\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("count must not be negative"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(engine.GetAssets().Load<CheckedAsset>("Good")->count, 2);
}
