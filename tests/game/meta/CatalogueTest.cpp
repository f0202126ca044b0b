// The building catalogue as authored and as a broken one would be, the stored placement and
// harvest stamp read with it, and their text forms.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>

#include "game/flow/DataKey.h"
#include "game/meta/BuildResource.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "tests/game/flow/AssetsRoot.h"

namespace {

using Quellbrook::Controller::BuildItem;
using Quellbrook::Controller::BuildResource;
using Quellbrook::Data::DataKey;

// Loads the building catalogue, both as authored and from small asset trees written by the tests,
// and checks its numbers, its error texts and the stored values read along with it. ErrorOf runs a
// load and turns a thrown AssetError into its message, or gives "(no error)"; another kind of
// exception passes through it. Tests that load make their own engine and seed the store first
// where stored values matter, because buildings pick up their placement and stamp with the
// catalogue. Several then read the store again to show that loading left it unchanged.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const Platform::AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

// Each test gets an empty store. The engine is left to the tests, since some need the authored
// assets and others an asset root of their own.
class Catalogue : public ::testing::Test {
public:
    void SetUp() override {
        store_ = std::make_shared<Platform::MemoryStore>();
        Platform::Prefs::Use(store_);
    }
    void TearDown() override { Platform::Prefs::Use(nullptr); }

protected:
    std::shared_ptr<Platform::MemoryStore> store_;
};

// Prices and coins are multiplied by the world number, while the cycle time is the same in each
// world. The last stage in world 3 costs 1000 * 3 = 3000 and yields 750 * 3 = 2250 coins every
// 1800 s.
TEST_F(Catalogue, FiveWorldsOfFiveBuildingsWithTheAuthoredStages) {
    Platform::Engine engine;
    engine.AddModule<Platform::RenderModule>();
    const auto& items = BuildResource::Instance().GetBuildItems();
    // Asserted rather than expected, because the loop below indexes up to 24 and must not run on a
    // shorter list.
    ASSERT_EQ(items.size(), 25u);
    const int price[] = {100, 200, 400, 700, 1000};
    const int coin[] = {20, 60, 150, 320, 750};
    const int cycle[] = {120, 240, 480, 900, 1800};
    for (int w = 0; w < 5; ++w)
        for (int n = 0; n < 5; ++n) {
            const BuildItem& b = *items[static_cast<size_t>(w * 5 + n)];
            EXPECT_EQ(b.id, (w + 1) * 100 + n + 1);
            ASSERT_EQ(b.item.size(), 5u);
            for (int s = 0; s < 5; ++s) {
                const BuildItem::Item& st = b.item[static_cast<size_t>(s)];
                EXPECT_EQ(st.price, price[s] * (w + 1));
                EXPECT_EQ(st.fishCoin, coin[s] * (w + 1));
                EXPECT_EQ(st.timeReceiveCoin, cycle[s]);
                EXPECT_TRUE(st.sprite) << b.id << " stage " << s + 1;
            }
        }
    // Index 14 is 2 * 5 + 4, the fifth building of the third world, hence id 305. An id the
    // catalogue lacks gives null, which callers have to allow for.
    EXPECT_EQ(BuildResource::Instance().Find(305), items[14].Get());
    EXPECT_EQ(BuildResource::Instance().Find(999), nullptr);
}

// Building 1 is valid in each case and the second file carries the fault. The one message must
// contain both the catalogue's path and the text about the faulty entry.
TEST_F(Catalogue, ABrokenCatalogueIsOneErrorNamingTheFileAndTheEntry) {
    struct Case {
        const char* what;
        const char* item2;
        const char* fragment;
    };
    const Case cases[] = {
        {"duplicate id", R"({"id": 1, "item": [{"price": 5, "fishCoin": 1, "timeReceiveCoin": 10}]})", "building id 1 is listed twice"},
        {"no stage", R"({"id": 2, "item": []})", "building 2: \"item\" lists no stage"},
        {"short cycle", R"({"id": 2, "item": [{"price": 5, "fishCoin": 1, "timeReceiveCoin": 0}]})",
         "building 2, item[0]: \"timeReceiveCoin\" must be at least 1 second"},
    };
    for (const Case& c : cases) {
        // Declared before the engine that reads from it, so it is destroyed after the engine.
        AssetsRoot assets;
        assets.Resource("Building/Items/1",
                        R"({"type": "Quellbrook.Controller.BuildItem", "fields": {"id": 1, "item": [{"price": 5, "fishCoin": 1, "timeReceiveCoin": 10}]}})");
        assets.Resource("Building/Items/2",
                        std::string(R"({"type": "Quellbrook.Controller.BuildItem", "fields": )") + c.item2 + "}");
        assets.Resource("Building/BuildResource",
                        R"({"type": "Quellbrook.Controller.BuildResource", "fields": {"buildItems": ["Building/Items/1", "Building/Items/2"]}})");
        // This is not a number, so a stage written during the failed load would show up as a
        // change.
        store_->SetString(DataKey::BUDILDING + "1", "untouched");
        Platform::Engine engine({.assetsRoot = assets.Path()});
        const std::string error = ErrorOf([] { BuildResource::Instance(); });
        EXPECT_NE(error.find("Building/BuildResource"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(store_->GetString(DataKey::BUDILDING + "1", ""), "untouched");
    }
}

// A kingdom layout checked against the catalogue when it loads: a building with more stages
// than the coin fan holds (unless it fans to the left), and a building the catalogue lacks.
TEST_F(Catalogue, ALayoutTheCatalogueCannotServeIsOneErrorNamingTheFileAndTheEntry) {
    struct Case {
        const char* what;
        const char* building;
        bool isLeft;
        const char* fragment;  // null: the layout loads
        const char* entry;
    };
    // The limit of 7 applies when isLeft is false, so the same eight stages fail in the first case
    // and load in the second. The third sets isLeft and uses a one-stage building, which leaves
    // the missing catalogue entry as the only thing to report.
    const Case cases[] = {
        {"eight stages", "Building/Items/2", false, "building 2 has 8 stages; the standard coin fan holds 7 (set isLeft)", "object 'Tiny/Spot1'"},
        {"eight stages fanned left", "Building/Items/2", true, nullptr, nullptr},
        {"not in the catalogue", "Building/Items/9", true, "building 9 is not in the catalogue \"Building/BuildResource\"", "views[0]"},
    };
    const std::string stage = R"({"price": 5, "fishCoin": 1, "timeReceiveCoin": 10})";
    std::string eight = stage;
    // Counts from 1 because the string already holds one stage; seven more make eight.
    for (int i = 1; i < 8; ++i) eight += ", " + stage;
    for (const Case& c : cases) {
        AssetsRoot assets;
        assets.Resource("Building/Items/2", R"({"type": "Quellbrook.Controller.BuildItem", "fields": {"id": 2, "item": [)" + eight + "]}}");
        // Building 9 has a valid file but is not in buildItems below, so its error comes from the
        // catalogue's list and not from a file that cannot be found.
        assets.Resource("Building/Items/9", R"({"type": "Quellbrook.Controller.BuildItem", "fields": {"id": 9, "item": [)" + stage + "]}}");
        assets.Resource("Building/BuildResource",
                        R"({"type": "Quellbrook.Controller.BuildResource", "fields": {"buildItems": ["Building/Items/2"]}})");
        // The view list reaches the child through the ref "spot", which matches the child's id. An
        // entry can thus be named by object path, Tiny/Spot1, as for the stage count, or by list
        // position, views[0], as for the unlisted building.
        assets.Resource("Popups/Tiny", std::string(R"({"root": {"name": "Tiny", "components": [
            {"type": "Quellbrook.Controller.ViewKingDomController", "fields": {"views": [{"ref": "spot"}]}}],
          "children": [{"name": "Spot1", "components": [
            {"type": "Quellbrook.Controller.ViewKingdomItem", "id": "spot",
             "fields": {"data": ")") + c.building + R"(", "isWorld": true, "isLeft": )" + (c.isLeft ? "true" : "false") + "}}]}]}}");
        store_->SetInt(DataKey::BUDILDING + "2", 3);
        Platform::Engine engine({.assetsRoot = assets.Path()});
        const std::string error = ErrorOf([] { Platform::Resources::Load<Platform::SceneObject>("Popups/Tiny"); });
        // A null fragment marks the case that must load. It is tested first because find cannot
        // take a null pointer.
        if (c.fragment == nullptr) {
            EXPECT_EQ(error, "(no error)") << c.what;
        } else {
            EXPECT_NE(error.find("Popups/Tiny"), std::string::npos) << c.what << ": " << error;
            EXPECT_NE(error.find(c.entry), std::string::npos) << c.what << ": " << error;
            EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
        }
        EXPECT_EQ(store_->GetInt(DataKey::BUDILDING + "2"), 3) << c.what << ": nothing stored is rewritten";
    }
}

// Decimal commas everywhere a careless reader would look.
struct CommaPunct : std::numpunct<char> {
    // Commas also separate the six fields of a placement, so a decimal comma would split -120.5
    // into two fields.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, so 1234567 would print as 1.234.567 through this
    // facet.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(Catalogue, PlacementTextIsTheInvariantFormWhateverTheLocale) {
    // The new locale owns the facet and deletes it, so the new needs no matching delete.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const std::string text = BuildItem::FormatPlacement({-120.5f, 300, 0}, {0.35f, 0.35f, 1});
    auto back = BuildItem::ParsePlacement(text);
    // Restored before the first check, so a failed ASSERT, which returns at once, cannot leave the
    // comma locale in force for later tests.
    std::locale::global(before);
    EXPECT_EQ(text, "-120.5,300,0,0.35,0.35,1");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->position, (Platform::Vector3{-120.5f, 300, 0}));
    EXPECT_EQ(back->scale, (Platform::Vector3{0.35f, 0.35f, 1}));

    // Exactly six finite numbers are accepted. The refused texts have five or seven fields, a NaN
    // or an infinity, an empty field, the wrong separator, or a comma left over after the sixth
    // number.
    for (const char* bad : {"garbage", "1,2,3,4,5", "1,2,3,4,5,6,7", "NaN,0,0,1,1,1", "1,2,3,Infinity,1,1", "1,2,,4,5,6",
                            "1;2;3;4;5;6", "1,2,3,4,5,6,"})
        EXPECT_FALSE(BuildItem::ParsePlacement(bad).has_value()) << bad;
    EXPECT_TRUE(BuildItem::ParsePlacement(" 1 , 2,3,4,5,6 ").has_value()) << "blanks around a number are allowed";
}

// Three buildings cover the three possibilities: 101 has readable values, 102 has unreadable ones
// and 103 has nothing stored.
TEST_F(Catalogue, StoredPlacementAndStampAreReadWithTheCatalogue) {
    store_->SetString(DataKey::KINGDOM_ITEM + "101", "-120.5,300,0,0.35,0.35,1");
    store_->SetString(DataKey::TIME_GET_COIN + "101", "12/18/2026 07:53:16");
    store_->SetString(DataKey::KINGDOM_ITEM + "102", "garbage");
    store_->SetString(DataKey::TIME_GET_COIN + "102", "yesterday");
    // Created before the catalogue loads, so that it catches the warning about building 102.
    Platform::LogRecorder log;
    Platform::Engine engine;
    engine.AddModule<Platform::RenderModule>();
    BuildResource& r = BuildResource::Instance();
    const BuildItem& a = *r.Find(101);
    EXPECT_EQ(a.position, (Platform::Vector3{-120.5f, 300, 0}));
    EXPECT_EQ(a.scale, (Platform::Vector3{0.35f, 0.35f, 1}));
    EXPECT_EQ(a.timeHasCoin, Platform::DateTime(2026, 12, 18, 7, 53, 16));

    // Unlike a faulty catalogue, unreadable stored text does not stop the load: the building falls
    // back to defaults, and a warning names the key.
    const BuildItem& b = *r.Find(102);
    EXPECT_EQ(b.position, (Platform::Vector3{0, 0, 0})) << "an unreadable placement is none";
    EXPECT_EQ(b.scale, (Platform::Vector3{1, 1, 1}));
    EXPECT_EQ(b.timeHasCoin, Platform::DateTime::MinValue()) << "an unreadable stamp is the earliest time";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, DataKey::KINGDOM_ITEM + "102"));
    EXPECT_EQ(store_->GetString(DataKey::KINGDOM_ITEM + "102", ""), "garbage") << "nothing stored is rewritten";

    // A missing stamp reads as the same earliest time as an unreadable one, and looking for a
    // placement does not create its key.
    const BuildItem& c = *r.Find(103);
    EXPECT_EQ(c.timeHasCoin, Platform::DateTime::MinValue());
    EXPECT_FALSE(store_->HasKey(DataKey::KINGDOM_ITEM + "103"));
}

}  // namespace
