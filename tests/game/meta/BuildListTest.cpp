// The build list's rows and the stage bar on objects made here over the authored catalogue,
// and the information button's hold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/BuildItemController.h"
#include "game/meta/BuildResource.h"
#include "game/meta/HoldToShowButtonInfo.h"
#include "game/meta/ProcessBar.h"
#include "platform/core/Assets.h"
#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/render/RenderModule.h"
#include "platform/services/Analytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using Quellbrook::Controller::BuildItem;
using Quellbrook::Controller::BuildItemController;
using Quellbrook::Controller::BuildResource;
using Quellbrook::Controller::ProcessBar;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;
using Platform::SceneObject;

// Assembles build-list rows, stage bars and an information button by hand, then checks what they
// show and what a purchase writes. SetUp installs an in-memory store and a fake clock, so a test
// can seed a stage or a coin total, call Init on a row and read the results back from the same
// store. Row wires a full object tree around one catalogue building and takes its stars and fill
// from Bar. Frames run when a test steps the driver by 1/60 s, which is how fills and hold times
// pass without real waiting.
class BuildList : public ::testing::Test {
public:
    void SetUp() override {
        store_ = std::make_shared<Platform::MemoryStore>();
        Platform::Prefs::Use(store_);
        clock_ = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 18, 7, 53, 16));
        Platform::Clock::Set(clock_);
        // Data and DataHander keep static values such as currentCoin, currentLevel and
        // isTutorialKingdom, which would otherwise carry over between tests. They are reset once
        // the empty store is in place, and the tutorial-level test relies on isTutorialKingdom
        // starting out false.
        Data::Reset();
        DataHander::Reset();
        engine_ = std::make_unique<Platform::Engine>();
        engine_->AddModule<Platform::RenderModule>();
        driver_.emplace(*engine_, 1.0 / 60.0);
        auto art = [](const char* name) { return Platform::Resources::Load<Platform::Sprite>(std::string("Building/Art/") + name + ".svg"); };
        enable_ = art("ButtonBuild");
        disable_ = art("ButtonBuildOff");
        starFill_ = art("StarFill");
        starEmpty_ = art("StarEmpty");
    }
    void TearDown() override {
        // The driver was built on *engine_, so it is destroyed before the engine. The clock and
        // the store are withdrawn only after both are gone.
        driver_.reset();
        engine_.reset();
        Platform::Clock::Reset();
        Platform::Prefs::Use(nullptr);
    }

    static SceneObject* Child(const char* name, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        o->AddComponent<Platform::RectTransform>();
        return o;
    }
    // Five stars match the five stages of a building in the authored catalogue. The fill starts at
    // 0, so a different amount seen later was set by the bar itself.
    ProcessBar* Bar(SceneObject* parent) {
        SceneObject* o = Child("Process", parent);
        auto* bar = o->AddComponent<ProcessBar>();
        bar->process = Child("Fill", o);
        bar->process->AddComponent<Platform::Image>()->fillAmount = 0.0f;
        for (int i = 0; i < 5; ++i) bar->stars.emplace_back(Child("Star", o));
        for (auto& s : bar->stars) s->AddComponent<Platform::Image>();
        bar->imgStar = starEmpty_;
        bar->imgStarFill = starFill_;
        return bar;
    }
    // A row of building `id` as the layout makes it.
    BuildItemController* Row(int id) {
        SceneObject* o = Child("Row", nullptr);
        auto* row = o->AddComponent<BuildItemController>();
        // The id must be one the catalogue lists: Find gives null for an unknown id, and
        // StageSprite reads through this pointer. Row only fills in references; the test calls
        // Init itself once the store and coins are seeded.
        row->data = BuildResource::Instance().Find(id);
        SceneObject* button = Child("Button", o);
        button->AddComponent<Platform::Image>();
        row->btnBuild = button->AddComponent<Kestrelvane::UniUI::UniButton>();
        SceneObject* label = Child("Label", button);
        label->AddComponent<Platform::Label>();
        label->AddComponent<Platform::LocalizedTerm>();
        row->txtScore = Child("Price", o)->AddComponent<Platform::Label>();
        row->process = Bar(o);
        row->group = Child("Group", o);
        row->imgCurrentItem = Child("Current", row->group.Get())->AddComponent<Platform::Image>();
        row->imgNextItem = Child("Next", row->group.Get())->AddComponent<Platform::Image>();
        row->imgMaxItem = Child("Max", o)->AddComponent<Platform::Image>();
        row->complete = Child("Complete", o);
        row->imgEnable = enable_;
        row->imgDisable = disable_;
        return row;
    }
    static std::string LabelOf(BuildItemController& row) {
        return row.btnBuild->GetSceneObject().GetComponentInChildren<Platform::Label>(true)->Text();
    }
    static std::string TermOf(BuildItemController& row) {
        return row.btnBuild->GetSceneObject().GetComponentInChildren<Platform::LocalizedTerm>(true)->Term();
    }
    // Stages count from 1 and item from 0, so stage 3 is item[2]. Stage 0 has no sprite: the cast
    // would turn -1 into a huge index, so callers pass 1 to 5.
    static const Platform::Sprite* StageSprite(BuildItemController& row, int stage) {
        return row.data->item[static_cast<size_t>(stage - 1)].sprite.Get();
    }

protected:
    std::shared_ptr<Platform::MemoryStore> store_;
    std::shared_ptr<Platform::FakeClock> clock_;
    std::unique_ptr<Platform::Engine> engine_;
    std::optional<Platform::FixedStepDriver> driver_;
    // The tests compare these by address, so a row or star must show the very sprite object it was
    // given.
    Platform::Sprite *enable_ = nullptr, *disable_ = nullptr, *starFill_ = nullptr, *starEmpty_ = nullptr;
};

// Takes building 101, whose stages cost 100, 200, 400, 700 and 1000, through its states. The price
// shown is that of the next stage, so stage 2 asks 400 and stage 4 asks 1000. Having exactly the
// price is enough: at stage 0, 100 coins enable the button and 99 do not. At stage 5 nothing is
// left to buy, and the button gives way to the complete mark.
TEST_F(BuildList, ARowOffersTheNextStageExactlyWhenTheCoinsCoverIt) {
    struct Case {
        int stage, coins;
        bool shown, enabled;
        const char* label;
        const char* term;
        const char* price;
    };
    const Case cases[] = {
        {0, 100, true, true, "Build", "TextBuild", "100"},
        {0, 99, true, false, "Build", "TextBuild", "100"},
        {2, 400, true, true, "Upgrade", "TextUpgrade", "400"},
        {4, 999, true, false, "Upgrade", "TextUpgrade", "1000"},
        {5, 100000, false, false, "", "", ""},
    };
    for (const Case& c : cases) {
        // Stage and coins are set before Init, and each case gets a new row, so nothing left
        // showing by one case can satisfy the next.
        store_->SetInt(DataKey::BUDILDING + "101", c.stage);
        Data::currentCoin = c.coins;
        BuildItemController* row = Row(101);
        row->Init();
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", coins " + std::to_string(c.coins));
        EXPECT_EQ(row->currentItem, c.stage);
        EXPECT_EQ(row->btnBuild->GetSceneObject().IsActiveSelf(), c.shown);
        EXPECT_EQ(row->complete->IsActiveSelf(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(row->btnBuild->Interactable(), c.enabled);
            EXPECT_EQ(row->btnBuild->GetSceneObject().GetComponent<Platform::Image>()->GetSprite(),
                      c.enabled ? enable_ : disable_);
            EXPECT_EQ(LabelOf(*row), c.label);
            EXPECT_EQ(TermOf(*row), c.term);
            EXPECT_EQ(row->txtScore->Text(), c.price);
        }
        // With nothing built there is no current stage to pair with a next one, so the group is
        // hidden and the single image previews stage 1. Between the ends the pair is shown
        // instead, and at the last stage the single image returns with stage 5.
        if (c.stage == 0) {
            EXPECT_FALSE(row->group->IsActiveSelf());
            EXPECT_EQ(row->imgMaxItem->GetSprite(), StageSprite(*row, 1));
        } else if (c.stage < 5) {
            EXPECT_TRUE(row->group->IsActiveSelf());
            EXPECT_FALSE(row->imgMaxItem->GetSceneObject().IsActiveSelf());
            EXPECT_EQ(row->imgCurrentItem->GetSprite(), StageSprite(*row, c.stage));
            EXPECT_EQ(row->imgNextItem->GetSprite(), StageSprite(*row, c.stage + 1));
        } else {
            EXPECT_FALSE(row->group->IsActiveSelf());
            EXPECT_TRUE(row->imgMaxItem->GetSceneObject().IsActiveSelf());
            EXPECT_EQ(row->imgMaxItem->GetSprite(), StageSprite(*row, 5));
        }
        // The bar: stage s fills s stars, the fill reaching (s - 1) / 4 in 0.15 s.
        driver_->Step(10);
        int filled = 0;
        for (auto& s : row->process->stars) filled += s->GetComponent<Platform::Image>()->GetSprite() == starFill_;
        EXPECT_EQ(filled, c.stage);
        // Stage 0 is handled apart because the formula would give -0.25. Stage 2 gives 0.25, stage
        // 4 gives 0.75 and stage 5 a full bar.
        EXPECT_FLOAT_EQ(row->process->process->GetComponent<Platform::Image>()->FillAmount(),
                        c.stage < 1 ? 0.0f : (c.stage - 1) / 4.0f);
    }
}

// Building 201 is in the second world, where prices are doubled: its first two stages cost 200 and
// 400, taking 1000 coins to 800 and then to 400.
TEST_F(BuildList, ABuildPaysStoresCountsAndStampsOnlyTheFirstStage) {
    Platform::AnalyticsRecorder analytics;
    Data::currentCoin = 1000;
    Data::currentLevel = 3;
    BuildItemController* row = Row(201);
    row->Init();
    row->Build();
    EXPECT_EQ(Data::currentCoin, 800);
    // The fallback of -1 differs from the expected values here and below, so a key that was not
    // written fails its check.
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN, -1), 800);
    EXPECT_EQ(store_->GetInt(DataKey::BUDILDING + "201", -1), 1);
    EXPECT_EQ(store_->GetInt(DataKey::KEY_BUILD_INDEX, -1), 1);
    EXPECT_EQ(DataHander::currentIdBuild, 201);
    EXPECT_EQ(store_->GetString(DataKey::TIME_GET_COIN + "201"), "12/18/2026 07:53:16");
    EXPECT_TRUE(DataHander::isTutorialKingdom) << "a build before the tutorial level ends the tutorial";
    EXPECT_EQ(store_->GetString(DataKey::IS_TUTORIAL_KINGDOM), "True");
    EXPECT_EQ(LabelOf(*row), "Upgrade");

    // Moving the clock makes a fresh stamp recognisable: it would read 07:58:16, so 07:53:16 below
    // shows that the upgrade wrote none.
    clock_->Advance(Platform::TimeSpan::FromMinutes(5));
    row->Build();
    EXPECT_EQ(Data::currentCoin, 400);
    EXPECT_EQ(store_->GetInt(DataKey::BUDILDING + "201", -1), 2);
    EXPECT_EQ(store_->GetString(DataKey::TIME_GET_COIN + "201"), "12/18/2026 07:53:16") << "an upgrade keeps the stamp";
    auto events = analytics.Named("PLAYER_BUILD_KINGDOM");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].parameters, (std::vector<Platform::AnalyticsParameter>{Platform::AnalyticsParameter::Text("BUILD_INDEX", "2")}));
}

TEST_F(BuildList, AtTheTutorialLevelABuildLeavesTheTutorialFlag) {
    Data::currentCoin = 1000;
    Data::currentLevel = 11;  // the tutorial level (10) + 1
    BuildItemController* row = Row(101);
    row->Init();
    row->Build();
    EXPECT_FALSE(DataHander::isTutorialKingdom);
    // The key must be absent, not merely hold a false value: the build leaves the stored flag
    // alone as well as the one in memory.
    EXPECT_FALSE(store_->HasKey(DataKey::IS_TUTORIAL_KINGDOM));
}

// A press shows the panel for 2 s. Deactivating the button after 1 s has to end that early and
// clear isClick too, so that the second press starts afresh and runs its own full time.
TEST_F(BuildList, TheInformationButtonHidesWhenDeactivatedWithinItsTime) {
    SceneObject* o = Child("Info", nullptr);
    auto* hold = o->AddComponent<HoldToShowButtonInfo>();
    // The panel is a root object, not a child of the button, so switching the button off does not
    // hide it through the hierarchy; the component has to do it.
    hold->info = Child("Panel", nullptr);
    driver_->Step();
    EXPECT_FALSE(hold->info->IsActiveSelf());

    hold->OnColliderPointerDown();
    EXPECT_TRUE(hold->info->IsActiveSelf());
    driver_->Step(60);
    o->SetActive(false);  // within its 2 s
    EXPECT_FALSE(hold->isClick);
    EXPECT_FALSE(hold->info->IsActiveSelf());
    o->SetActive(true);
    hold->OnColliderPointerDown();
    EXPECT_TRUE(hold->info->IsActiveSelf()) << "the next press is taken";
    // 121 steps are about 2.017 s, one frame past the hold time.
    driver_->Step(121);
    EXPECT_FALSE(hold->info->IsActiveSelf());
    EXPECT_FALSE(hold->isClick);
}

}  // namespace
