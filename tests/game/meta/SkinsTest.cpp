// The skin catalogue (authored and broken ones), stored ownership, the first start, and the
// fish views: preview, avatar and the wandering fish.
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/flow/StartupLoad.h"
#include "game/meta/PlayerView.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;
using Quellbrook::Data::StartupLoad;

namespace {

// Checks the skin catalogue from loading to display: the shipped entries, broken JSON, stored
// ownership, and the fish views that wear the chosen skin. Tests start a scene, some on a
// temporary asset folder, then run the startup hooks or step the driver frame by frame, and read
// the outcome from the catalogue singleton, the store, the log or the sound recorder. They steer
// the views through the shared statics Data::currentPlayerID and DataHander::idSelect, and a view
// is looked at only after a step has let it pick the change up. Tests that load the catalogue
// again call StartupLoad::Reset before StartupLoad::Run.
class Skins : public MetaFixture {
public:
    // A copy of the game's assets whose catalogue is `json`.
    static std::filesystem::path AssetsWithCatalogue(const TempFolder& folder, const std::string& json) {
        namespace fs = std::filesystem;
        // The links are made under the caller's folder, so the caller has to keep that folder
        // until the scene has stopped reading from it.
        const fs::path& root = folder.Path();
        const fs::path game = QUELLBROOK_ASSETS_DIR;
        // "resources" must not be linked: root / "resources" would then lead into the real assets,
        // and the catalogue written below would overwrite the game's own.
        for (const auto& e : fs::directory_iterator(game))
            if (e.path().filename() != "resources") fs::create_directory_symlink(e.path(), root / e.path().filename());
        fs::create_directories(root / "resources/SkinResources");
        // The same trick one level down: the other resources are linked, and SkinResources stays a
        // real, empty folder.
        for (const auto& e : fs::directory_iterator(game / "resources"))
            if (e.path().filename() != "SkinResources") {
                // Some platforms tell links to folders from links to files, so each entry gets the
                // matching kind.
                if (e.is_directory()) fs::create_directory_symlink(e.path(), root / "resources" / e.path().filename());
                else fs::create_symlink(e.path(), root / "resources" / e.path().filename());
            }
        // An empty string leaves the folder without a catalogue, which is how the "missing" case
        // is made.
        if (!json.empty()) WriteFile(root / "resources/SkinResources/SkinResources.json", json);
        return root;
    }
    // Builds one catalogue entry with only an id and a skin name, so it counts as no daily skin.
    // The text is pasted in unescaped: neither argument may hold a quote or a backslash.
    static std::string Entry(const std::string& id, const std::string& name) {
        return R"({"id": ")" + id + R"(", "skinName": ")" + name + R"("})";
    }

    // Builds a fish as two objects because the view uses both: the parent is moved and sized for
    // depth, while the fish's own scale carries the left-right flip. The fields are filled in
    // before the caller's first step, so the view never runs a frame without its skeleton.
    PlayerView* View(bool shop) {
        auto* parent = Platform::SceneObject::Create("FishHolder");
        auto* fish = Platform::SceneObject::Create("Fish", &parent->GetTransform());
        auto* ske = fish->AddComponent<Platform::SkeletonAnimation>();
        ske->SetSkeletonData(Platform::Resources::Load<Platform::SkeletonData>("Skeletons/Fish"));
        auto* view = fish->AddComponent<PlayerView>();
        view->skePlayer = ske;
        view->isShop = shop;
        return view;
    }
    static std::string Worn(PlayerView& v) { return v.skePlayer->Skeleton().SkinName(); }
};

TEST_F(Skins, TheAuthoredCatalogueHasTenSkinsTheDefaultFirstAndThreeDaily) {
    StartScene();
    SkinResources* skins = SkinResources::Instance();
    ASSERT_NE(skins, nullptr);
    ASSERT_EQ(skins->GetAllSkin().size(), 10u);
    EXPECT_EQ(skins->GetAllSkin().front().coin, 0);
    std::vector<int> prices;
    int video = 0;
    for (const SkinData& s : skins->GetAllSkin()) {
        if (s.isBuyCoin) prices.push_back(s.coin);
        video += s.isWatchVideo ? 1 : 0;
        // Every skin is one the fish's skeleton can wear.
        EXPECT_NE(skins->dataAsset->FindSkin(s.skinName), nullptr) << s.skinName;
    }
    // Comparing whole vectors fixes the order as well as the prices, so reordering the catalogue
    // fails here. The default skin costs 0 and is missing from the list, so it must not be flagged
    // as bought with coins.
    EXPECT_EQ(prices, (std::vector<int>{300, 500, 800, 1200, 1600, 2000}));
    EXPECT_EQ(video, 2);
    ASSERT_EQ(skins->GetSkinDaily().size(), 3u);
    for (const SkinData* s : skins->GetSkinDaily()) EXPECT_FALSE(s->description.empty());
    EXPECT_EQ(SkinResources::Instance(), skins);  // loaded once
}

TEST_F(Skins, ABadCatalogueGivesOneErrorNamingFileAndEntryAndWritesNothing) {
    // Two valid entries and a trailing comma: the entry a case appends becomes the third, index 2,
    // which is the skins[2] its message has to name.
    const std::string three = Entry("a", "default") + "," + Entry("b", "blue") + ",";
    struct Case { const char* name; std::string json; std::string fragment; };
    const std::vector<Case> cases = {
        {"missing", "", "SkinResources/SkinResources"},
        {"malformed", R"({"type": "SkinResources", "fields": {"skins": [)", "not valid JSON"},
        {"duplicate id", R"({"type": "SkinResources", "fields": {"skins": [)" + three + Entry("a", "pink") + "]}}", "skins[2] (id \"a\")"},
        {"empty id", R"({"type": "SkinResources", "fields": {"skins": [)" + three + Entry("", "pink") + "]}}", "skins[2]: the id is empty"},
        {"two skins", R"({"type": "SkinResources", "fields": {"skins": [)" + Entry("a", "default") + "," + Entry("b", "blue") + "]}}",
         "at least 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The cases share one test, so each begins with an empty store and a new process;
        // otherwise ownership kept from one case could decide the next.
        store_->DeleteAll();
        NewProcess();
        StartScene(AssetsWithCatalogue(folder, c.json));
        // Created after the scene has started, so the count of exactly one error covers just the
        // run of the hooks below.
        Platform::LogRecorder log;
        StartupLoad::Reset();
        StartupLoad::Run(SkinResources::StartupHooks());
        EXPECT_EQ(SkinResources::Instance(), nullptr);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);
        const auto errors = log.Messages(Platform::LogLevel::Error);
        // The count above is an EXPECT and lets the test go on, so this ASSERT is what keeps
        // front() off an empty list.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("SkinResources"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.fragment), std::string::npos) << errors.front();
        // "a" and "b" are valid entries ahead of the bad one in some cases: a catalogue that fails
        // late must not have stored ownership for its good part.
        for (const char* id : {"a", "b", "default_fish"}) EXPECT_FALSE(store_->HasKey(id));
        EXPECT_EQ(Data::currentPlayerID, Data::currentPlayerIDDefault);
        // The scene is stopped inside the loop, before the temporary folder it reads from goes out
        // of scope.
        Stop();
    }
}

// Three entries just meet the minimum, but none is marked daily. Too few daily skins is a warning
// and the catalogue still loads, unlike the two-skin case above, which is an error.
TEST_F(Skins, ACatalogueWithFewerThanThreeDailySkinsLoadsWithOneWarning) {
    TempFolder folder;
    const std::string json = R"({"type": "SkinResources", "fields": {"skins": [)" + Entry("a", "default") + "," +
                             Entry("b", "blue") + "," + Entry("c", "pink") + "]}}";
    StartScene(AssetsWithCatalogue(folder, json));
    Platform::LogRecorder log;
    StartupLoad::Reset();
    StartupLoad::Run(SkinResources::StartupHooks());
    ASSERT_NE(SkinResources::Instance(), nullptr);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
    const auto warnings = log.Messages(Platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("SkinResources/SkinResources"), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("0 daily-reward skins"), std::string::npos) << warnings.front();
    // No entry is called default_fish here; the first entry takes its place, both as the selection
    // and as the skin stored as owned.
    EXPECT_EQ(Data::currentPlayerID, "a");
    EXPECT_EQ(store_->GetString("a"), "True");
}

TEST_F(Skins, StoredOwnershipReadsTrueInAnyCaseWithBlanksTrimmed) {
    StartScene();
    SkinResources* skins = SkinResources::Instance();
    ASSERT_NE(skins, nullptr);
    struct Case { const char* stored; bool owned; };
    for (const Case& c : {Case{"True", true}, Case{"true", true}, Case{" TRUE ", true}, Case{"yes", false}, Case{"", false},
                          Case{"False", false}}) {
        SCOPED_TRACE(c.stored);
        store_->SetString("blue_fish", c.stored);
        // Reads ownership from the store again into the entries already loaded, so each stored
        // spelling can be tried without a restart.
        skins->LoadDataAsset();
        EXPECT_EQ(skins->GetSkinByID("blue_fish")->isHas, c.owned);
    }
    // Any change rewrites every entry.
    store_->DeleteAll();
    // The store has just been emptied while the isHas flags stay in memory, so a value found below
    // can only come from this call.
    skins->SetIsHasSkin("pink_fish");
    for (const SkinData& s : skins->GetAllSkin())
        EXPECT_EQ(store_->GetString(s.id), s.id == "pink_fish" || s.isHas ? "True" : "False") << s.id;
    skins->SetIsHasSkin("no_such_skin");  // still rewrites, owns nothing new
    // The fallback "absent" tells a key that was never written from one stored as "False".
    EXPECT_EQ(store_->GetString("no_such_skin", "absent"), "absent");
}

TEST_F(Skins, FirstStartOwnsTheDefaultSkinAndLeavesTheSelectionUnstored) {
    StartScene();
    store_->SetString("gold_fish", "True");  // owned before
    // gold_fish was stored before this run, so the check below shows that the default skin is
    // added to what the player owns and does not replace it.
    StartupLoad::Reset();
    StartupLoad::Run(SkinResources::StartupHooks());
    SkinResources* skins = SkinResources::Instance();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(Data::currentPlayerID, "default_fish");
    // Compares addresses: the current skin has to be the catalogue's own entry, not an equal copy.
    EXPECT_EQ(skins->GetSkinCurrent(), &skins->GetAllSkin().front());
    for (const SkinData& s : skins->GetAllSkin())
        EXPECT_EQ(store_->GetString(s.id), s.id == "default_fish" || s.id == "gold_fish" ? "True" : "False") << s.id;
    // The selection exists only in memory after a first start; its key appears in the store only
    // if something else saves it.
    EXPECT_FALSE(store_->HasKey(DataKey::KEY_CURRENT_PLAYER_ID));
}

TEST_F(Skins, ViewsFollowThePreviewAndTheSelectionWithinAFrame) {
    StartScene();
    Data::currentPlayerID = "blue_fish";
    PlayerView* avatar = View(false);
    PlayerView* preview = View(true);
    driver_->Step();
    EXPECT_EQ(Worn(*avatar), "blue");
    EXPECT_EQ(Worn(*preview), "blue");  // both start on the selected skin
    // Only the shop preview follows idSelect; the avatar stays with currentPlayerID.
    DataHander::idSelect = "gold_fish";
    driver_->Step();
    EXPECT_EQ(Worn(*preview), "gold");
    EXPECT_EQ(Worn(*avatar), "blue");
    DataHander::idSelect = "nobody";  // an unknown id keeps what is worn
    Data::currentPlayerID = "pink_fish";
    driver_->Step();
    // Both statics changed before the same step, so this also shows that an unknown preview id
    // does not hold up the avatar's change.
    EXPECT_EQ(Worn(*preview), "gold");
    EXPECT_EQ(Worn(*avatar), "pink");
}

TEST_F(Skins, TheWanderingFishNeverDrawsTheLastSpotAndScalesWithDepth) {
    StartScene();
    PlayerView* view = View(false);
    // The x values test the facing: 0.5 is barely to the right, and exactly 0 counts as not right.
    // The third spot is there to be never drawn.
    std::vector<Platform::Vector3> spots = {{0.5f, 100, 0}, {0, -100, 0}, {-300, 0, 0}};
    for (Platform::Vector3 p : spots) {
        auto* s = Platform::SceneObject::Create("Spot");
        s->GetTransform().SetLocalPosition(p);
        view->oldTransform.push_back(&s->GetTransform());
    }
    driver_->Step();
    // Drawn at its maximum, the index stays below the last spot.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Platform::EngineRandom::InitState(seed);
        view->TransformFishDefaut();
        EXPECT_NE(view->oldPosition, spots[2]);
    }
    Platform::Transform& body = *view->GetTransform().Parent();
    // Find a seed that picks the spot at x = 0.5 (facing right, no flip) then one at x = 0.
    for (Platform::Vector3 want : {spots[0], spots[1]}) {
        std::uint32_t seed = 0;
        do {
            // Range(0, 2) yields 0 or 1, the indices of the two spots that can be drawn.
            Platform::EngineRandom::InitState(++seed);
        } while (Platform::EngineRandom::Range(0, 2) != (want == spots[0] ? 0 : 1));
        // The search has used up a draw from this seed. Seeding again puts the generator back so
        // that FishShow meets the same draw, and the ASSERT below confirms the spot.
        Platform::EngineRandom::InitState(seed);
        view->isHome = true;
        // Read on each pass because the fish may still be flipped from the pass before; the later
        // check compares against this value and not a fixed sign.
        const float flipBefore = view->skePlayer->GetTransform().LocalScale().x;
        view->FishShow();
        ASSERT_EQ(view->oldPosition, want);
        // Higher up means further away and smaller: y 100 gives 0.9, y -100 gives 1.1.
        const float k = 1.0f - want.y / 1000.0f;
        EXPECT_EQ(body.LocalScale(), (Platform::Vector3{k, k, 0}));
        // A tap before it sets off plays only the touched-up sound: no trip, no change of size.
        Recorder().Clear();
        view->FishBackHome();
        EXPECT_EQ(Recorder().Played(), std::vector<std::string>{"TouchedUp"});
        EXPECT_FALSE(view->isClick);
        // At 60 frames a second, 31 frames are just over half a second, by which time the trip
        // must have begun.
        driver_->Step(31);
        EXPECT_TRUE(view->isMove);
        EXPECT_EQ(view->isRight, want.x > 0);
        EXPECT_EQ(view->skePlayer->GetTransform().LocalScale().x, want == spots[0] ? flipBefore : -flipBefore);
        EXPECT_GE(view->newPosition.x, -100.0f);
        EXPECT_LE(view->newPosition.x, 100.0f);
        EXPECT_GE(view->newPosition.y, -200.0f);
        EXPECT_LE(view->newPosition.y, -50.0f);
        // A tap while swimming out plays only the touched-up sound.
        Recorder().Clear();
        view->FishBackHome();
        EXPECT_EQ(Recorder().Played(), std::vector<std::string>{"TouchedUp"});
        EXPECT_FALSE(view->isClick);
        // A little over 2 s, enough for the swim to end.
        driver_->Step(125);
        EXPECT_FALSE(view->isMove);
        EXPECT_EQ(body.LocalPosition(), view->newPosition);
        // The starting y cancels out: k - d equals 1 - newPosition.y / 1000, so a target at y -150
        // gives 1.15 from either spot.
        const float d = (view->newPosition.y - want.y) / 1000.0f;
        EXPECT_NEAR(body.LocalScale().x, k - d, 1e-4f);
        // A tap at rest scares it home; taps during the return do nothing.
        Recorder().Clear();
        view->FishBackHome();
        EXPECT_TRUE(view->isClick);
        // This second call comes while isClick is set and adds no sound, so the list holds a
        // single pair.
        view->FishBackHome();
        EXPECT_EQ(Recorder().Played(), (std::vector<std::string>{"TouchedUp", "TapFish"}));
        driver_->Step(60 * 3);
        EXPECT_FALSE(view->isClick);
        EXPECT_TRUE(view->isHome);
        EXPECT_EQ(body.LocalPosition(), want);
        // Taps at home play the touched-up sound and leave its size alone.
        const Platform::Vector3 homeScale = body.LocalScale();
        // The return may be off by a rounding error, hence the tolerance. The size is then
        // compared exactly with homeScale after the taps, so even a slight drift per tap shows.
        EXPECT_NEAR(homeScale.x, k, 1e-4f);
        Recorder().Clear();
        for (int tap = 0; tap < 3; ++tap) {
            view->FishBackHome();
            driver_->Step(60 * 2);
        }
        EXPECT_EQ(Recorder().Played(), (std::vector<std::string>{"TouchedUp", "TouchedUp", "TouchedUp"}));
        EXPECT_EQ(body.LocalScale(), homeScale);
        EXPECT_EQ(body.LocalPosition(), want);
        // 50 s later it swims out again from a newly drawn spot.
        driver_->Step(60 * 50 + 40);
        // The fish may be under way or already there by this frame, so either state counts as
        // having left.
        EXPECT_TRUE(view->isMove || !view->isHome);
        // Lets the trip end and then drops what tweens remain, so that none left from this pass
        // moves the fish in the next.
        driver_->Step(60 * 3);
        Platform::Tweens::KillAll();
    }
    // The win popup's cheer: the tap-fish sound 1.25 s later.
    Recorder().Clear();
    view->PlayAudioYahoo();
    // 74 frames are 1.23 s, just short of the delay; two more make 1.27 s, just past it.
    driver_->Step(74);
    EXPECT_TRUE(Recorder().Played().empty());
    driver_->Step(2);
    EXPECT_EQ(Recorder().Played(), std::vector<std::string>{"TapFish"});
}

// Uses the real prefab rather than the View helper, so it also covers how the prefab itself is
// wired. The skin is chosen before the fish is created, and one step is enough to dress it.
TEST_F(Skins, TheLevelFishWearsTheSelectedSkin) {
    StartScene();
    Data::currentPlayerID = "gold_fish";
    Platform::SceneObject* fish = Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/Fish"));
    driver_->Step();
    auto* ske = fish->GetComponentInChildren<Platform::SkeletonAnimation>();
    ASSERT_NE(ske, nullptr);
    EXPECT_EQ(ske->Skeleton().SkinName(), "gold");
}

}  // namespace
