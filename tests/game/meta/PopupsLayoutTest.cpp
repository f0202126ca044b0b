// The build list and the world selector from their authored layouts: every row and card
// against the catalogue, a row's press, the tutorial hand, and the cards' lock, unlock and stars.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/flow/Config.h"
#include "game/flow/DataKey.h"
#include "game/meta/PopupBuild.h"
#include "game/meta/PopupWorld.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Assets.h"
#include "platform/core/Instantiate.h"
#include "tests/game/meta/KingdomFixture.h"

namespace KingdomTest {
namespace {

using Quellbrook::Controller::BuildItemController;
using Quellbrook::Controller::BuildResource;
using Quellbrook::Controller::ViewWorldController;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;
using Quellbrook::UI::PopupBuild;
using Quellbrook::UI::PopupWorld;

// Builds the build list and the world selector from their layouts under the kingdom object and
// drives them directly, without going through the popup handlers. Each test first sets the coins,
// level and world state it needs, then calls Initialize, since the rows and cards take their state
// from those shared values. Time is stepped by hand, so the checks can fall between the stages of
// an unlock.
class Popups : public KingdomFixture {
public:
    template <class P>
    P* Make(const char* path) {
        // Loads the layout, makes a copy under the kingdom and switches it on before looking up
        // the component. The result is null if the copy's root has no P.
        auto* t = Platform::Resources::Load<Platform::SceneObject>(path);
        Platform::SceneObject* o = Platform::Instantiate(*t, &kingdom_->GetTransform());
        o->SetActive(true);
        return o->GetComponent<P>();
    }
};

TEST_F(Popups, TheBuildListHasARowForEveryBuildingOfEachWorldInOrder) {
    PopupBuild* list = Make<PopupBuild>("Popups/Build");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->builds.size(), 5u);
    std::set<int> seen;
    for (size_t w = 0; w < 5; ++w) {
        const auto& rows = list->builds[w]->buildItemCtrl;
        ASSERT_EQ(rows.size(), 5u);
        for (size_t n = 0; n < 5; ++n) {
            const int id = rows[n]->data->id;
            // Ids are the world's number times 100 plus the row's number, both from 1: w = 2 and n
            // = 3 give 304.
            EXPECT_EQ(id, static_cast<int>((w + 1) * 100 + n + 1));
            // Compares addresses, so a row holding an equal copy of the building would fail.
            EXPECT_EQ(rows[n]->data.Get(), BuildResource::Instance().Find(id)) << "the catalogue's own building";
            seen.insert(id);
        }
    }
    // The set drops duplicates, so equal sizes mean that no catalogue building is left without a
    // row.
    EXPECT_EQ(seen.size(), BuildResource::Instance().GetBuildItems().size());
}

TEST_F(Popups, ARowPressPaysAndHandsTheBuiltIdToTheKingdom) {
    // Pays for the 100 of building 103 once and leaves 50, too little for its next stage at 200.
    Data::currentCoin = 150;
    Data::currentLevel = 3;
    DataHander::currentWorld = 0;
    PopupBuild* list = Make<PopupBuild>("Popups/Build");
    int updates = 0;
    int builtId = 0;
    // The id is read inside the callback, at the moment of the hand-over; reading it after the
    // press would not show which of the two ran first.
    list->Initialize([&] {
        ++updates;
        builtId = DataHander::currentIdBuild;
    });
    EXPECT_TRUE(list->builds[0]->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(list->builds[1]->GetSceneObject().IsActiveSelf());
    BuildItemController* row = list->builds[0]->buildItemCtrl[2].Get();
    ASSERT_TRUE(row->btnBuild->Interactable());
    row->btnBuild->Press();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(builtId, 103) << "the row's Build runs before the list's hand-over";
    EXPECT_EQ(Data::currentCoin, 50);
    EXPECT_FALSE(row->btnBuild->Interactable()) << "50 coins do not cover 200";
}

TEST_F(Popups, TheTutorialHandIsMadeOnceAndGoesWithTheTutorialBuild) {
    Data::currentCoin = 1000;
    // One level past the tutorial's threshold, so that opening the list brings up the hand.
    Data::currentLevel = Quellbrook::Common::Config::LevelTutorialKingdom() + 1;
    PopupBuild* list = Make<PopupBuild>("Popups/Build");
    for (int opening = 0; opening < 3; ++opening) {
        list->Initialize(nullptr);
        Seconds(0.2f);
    }
    int hands = 0;
    // Counts by name among the list's direct children; a hand made anew at each opening would give
    // 3.
    for (const auto& c : list->GetSceneObject().Children()) hands += c->Name() == "HandRow";
    EXPECT_EQ(hands, 1) << "one hand, reused by every opening";
    EXPECT_TRUE(list->btnTutorial->GetSceneObject().GetComponent<Platform::Canvas>()->overrideSorting);

    list->btnTutorial->Press();
    Seconds(0.1f);
    EXPECT_FALSE(list->hand);
    EXPECT_TRUE(DataHander::isTutorialKingdom);
    // The flag is stored as the text "True", so a check for a number would miss it.
    EXPECT_EQ(store_->GetString(DataKey::IS_TUTORIAL_KINGDOM), "True");
    EXPECT_FALSE(list->btnTutorial->GetSceneObject().GetComponent<Platform::Canvas>()->overrideSorting);
}

bool Locked(ViewWorldController& c) { return c.btnLock->IsActiveSelf(); }

TEST_F(Popups, CardsOpenAboveTheirThresholdAndShowTheirStars) {
    // Eight stages built in world 0: one star of three.
    Build(101, 5);
    // With the five stages of 101 this makes 8 of 25, five buildings of five stages each.
    Build(102, 3);
    struct Case {
        int level;
        std::vector<bool> locked;
    };
    // World 1's threshold is 20 and the level must be above it: 20 keeps the card locked and 21
    // opens it.
    for (const Case& c : {Case{20, {false, true, true, true, true}}, Case{21, {false, false, true, true, true}}}) {
        Data::currentLevel = c.level;
        // World 1 counts as already unlocked, so at level 21 its card opens at once and Locked can
        // be read without stepping time.
        DataHander::worldUnlockIndex = 1;
        PopupWorld* world = Make<PopupWorld>("Popups/World");
        world->Initialize(nullptr, nullptr);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Locked(*world->viewWorlds[i]), c.locked[i]) << "level " << c.level << ", card " << i;
        EXPECT_EQ(world->viewWorlds[0]->currentStar, 8);
        EXPECT_EQ(world->viewWorlds[0]->totalStar, 25);
        int filled = 0;
        // A star counts as filled when it shows the very sprite the card holds for filled stars.
        for (auto& s : world->viewWorlds[0]->levelStar->stars) filled += s->GetSprite() == world->viewWorlds[0]->levelStar->imgStarFill.Get();
        EXPECT_EQ(filled, 1);
        EXPECT_EQ(world->viewWorlds[1]->levelUnlock, 20);
        Platform::Destroy(&world->GetSceneObject());
        // Runs a frame after Destroy, before the next case makes its own selector.
        driver_->Step();
    }
}

TEST_F(Popups, AnOpenCardUnlocksOnceItsSequenceHasRun) {
    Platform::Vector3 lockScale;
    // Level 61 opens card 3 while the record stops at 2, so cards 1 and 2 count as seen and card 3
    // has to play its unlock.
    Data::currentLevel = 61;
    DataHander::worldUnlockIndex = 2;
    PopupWorld* world = Make<PopupWorld>("Popups/World");
    world->Initialize(nullptr, nullptr);
    ViewWorldController& card1 = *world->viewWorlds[1];
    ViewWorldController& card3 = *world->viewWorlds[3];
    EXPECT_FALSE(Locked(card1)) << "recorded: stars at once";
    EXPECT_TRUE(Locked(card3)) << "the lock stays until its sequence has run";
    EXPECT_EQ(DataHander::currentWorld, 3) << "moved to the new world in memory";
    // The move to the new world is not written to the store until the player presses a card, as
    // the end of this test does.
    EXPECT_FALSE(store_->HasKey(DataKey::CURRENT_WORLD));
    auto* ske = card3.btnLock->GetComponentInChildren<Platform::SkeletonAnimation>(true);
    // Taken before any time passes, since the growth is measured against the lock's starting size.
    lockScale = ske->GetSceneObject().GetTransform().LocalScale();

    Seconds(1.5f);  // 0.5 s wait, then the lock grows for 1 s
    EXPECT_NEAR(ske->GetSceneObject().GetTransform().LocalScale().x, lockScale.x * 1.5f, 1e-3f);
    EXPECT_EQ(DataHander::worldUnlockIndex, 2);
    // Meanwhile something else recorded a later world: the unlock never goes back.
    DataHander::worldUnlockIndex = 4;
    // This reaches 2.5 s; the sequence ends at about 0.5 + 1 + 0.6 = 2.1 s, so the lock is gone
    // and the later record of 4 must have survived.
    Seconds(1.0f);  // "Open" plays 0.6 s
    EXPECT_EQ(DataHander::worldUnlockIndex, 4);
    EXPECT_FALSE(Locked(card3));
    Seconds(0.6f);
    EXPECT_TRUE(card3.hand) << "the inviting hand";
    // The hand was there at 3.1 s and must have left by itself by 8.2 s.
    Seconds(5.1f);
    EXPECT_FALSE(card3.hand);

    // A press stores the world.
    DataHander::worldUnlockIndex = 2;
    world->SelectWorld(3);
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_WORLD, -1), 3);
}

TEST_F(Popups, TheUnlockRecordsItsIndexWhenNothingLaterIsRecorded) {
    Data::currentLevel = 21;
    // Nothing past world 0 is recorded, so card 1 plays its unlock; 3 s covers the roughly 2.1 s
    // it takes, and the index then goes to memory and to the store.
    DataHander::worldUnlockIndex = 0;
    PopupWorld* world = Make<PopupWorld>("Popups/World");
    world->Initialize(nullptr, nullptr);
    Seconds(3.0f);
    EXPECT_EQ(DataHander::worldUnlockIndex, 1);
    EXPECT_EQ(store_->GetInt(DataKey::WORLD_UNLOCK, -1), 1);
    // The authored text holds a backslash followed by an n, two characters, which become one real
    // line break.
    EXPECT_EQ(ViewWorldController::UnlockText("Unlock\\nNew Kingdom"), "Unlock\nNew Kingdom");
}

}  // namespace
}  // namespace KingdomTest
