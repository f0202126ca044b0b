// The level root, the level map's wiring of units, the loader, the graph node and the
// authoring rules checked at load.
#include <algorithm>
#include <memory>
#include <string>

#include "game/flow/Config.h"
#include "game/level/BridgeData.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelMap.h"
#include "game/level/LevelRoot.h"
#include "game/level/Node.h"
#include "game/level/Player.h"
#include "game/level/Unit.h"
#include "platform/core/Errors.h"
#include "platform/core/Layers.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTests {
namespace {

using Quellbrook::Core::LevelMap;
using Quellbrook::Core::LevelRoot;

// An enemy stand-in until the enemies are part of the game.
class TestEnemy : public Quellbrook::Core::Unit {
public:
    // The kind is set on construction, so it is already in place when the map goes through its
    // units.
    TestEnemy() { kindUnit = Quellbrook::EKindUnit::Enemy; }
    // Counts the calls of DarknessRise, which shows whether the map started this enemy.
    int started = 0;
    void DarknessRise() override { ++started; }
    void LightReturn() override {}
    void Attack() override {}
    void BeingAttack() override {}
    // Only raises the death event, which is how the map hears of the loss. The object stays alive,
    // so the test can call Die on the same enemy twice.
    void Die() override { OnDeathEvent(); }
};

class Levels : public LevelTest {};

// Four enemies are made and one is switched off, so the map counts 3, and three deaths bring it to
// 0. The second half closes and reopens the map to see that its handlers on the fish do not pile
// up.
TEST_F(Levels, TheMapCountsActiveEnemiesAndWiresTheFishOnce) {
    auto& gm = PlayingManager();
    auto* level = Platform::SceneObject::Create("Level");
    auto* map = level->AddComponent<LevelMap>();
    auto& fishObject = Place("Prefabs/Fish");
    fishObject.GetTransform().SetParent(&level->GetTransform());
    auto* fish = fishObject.GetComponent<Quellbrook::Unit::Player>();
    std::vector<TestEnemy*> enemies;
    for (int i = 0; i < 4; ++i) {
        auto* e = Platform::SceneObject::Create("Enemy " + std::to_string(i), &level->GetTransform());
        enemies.push_back(e->AddComponent<TestEnemy>());
    }
    // This must come before DarknessRise, because that is where the map takes its count.
    enemies[3]->GetSceneObject().SetActive(false);
    driver->Step();

    map->DarknessRise();
    EXPECT_EQ(map->TotalEnemy(), 3);
    EXPECT_EQ(enemies[3]->started, 0) << "an inactive enemy is neither counted nor started";
    for (int i = 0; i < 3; ++i) enemies[static_cast<size_t>(i)]->Die();
    EXPECT_EQ(map->TotalEnemy(), 0);
    // An enemy that has already died reports a second death. The count has to stop at 0 and not
    // become -1.
    enemies[0]->Die();
    EXPECT_EQ(map->TotalEnemy(), 0) << "never below 0";

    // After a second opening each event must still have a single handler. With two, one win or one
    // death of the fish would be handled twice.
    map->LightReturn();
    map->DarknessRise();
    EXPECT_EQ(fish->OnWinEvent.Count(), 1u);
    EXPECT_EQ(fish->DeathEvent.Count(), 1u);
    // Raising the event by hand stands for the fish winning, and shows that the one remaining
    // handler leads on to the game manager.
    fish->OnWinEvent.Invoke();
    EXPECT_EQ(gm.State(), Quellbrook::EGameState::Win);
}

// The root sits at (1, 2), while the template has its own position of (5, 5) and scale of 2. An
// installed level must drop both: local position 0, local scale 1 and therefore world x = 1.
// Installing twice with Clear between them also shows when the parts of the old level go.
TEST_F(Levels, InstallReplacesTheLevelAtTheRootsOriginWithUnitScale) {
    auto* rootObject = Platform::SceneObject::Create("LevelRoot");
    rootObject->GetTransform().SetPosition({1, 2, 0});
    auto* root = rootObject->AddComponent<LevelRoot>();
    root->DarknessRise();  // nothing installed: nothing happens
    root->LightReturn();

    nlohmann::json doc = nlohmann::json::parse(R"({"root": {"name": "Level", "position": [5, 5], "scale": [2, 2],
        "components": [{"type": "Quellbrook.Core.LevelMap"}]}})");
    auto tmpl = Platform::TemplateReader::ReadTemplate(doc, "test.json", engine->GetAssets());
    root->Initialized(4, tmpl->GetComponent<LevelMap>());
    root->Install();
    LevelMap* first = root->InstalledLevel();
    ASSERT_NE(first, nullptr);
    // Ref can be asked whether its target still lives. A plain pointer to the old level could not
    // be used for that once the level is destroyed.
    Platform::Ref<Platform::SceneObject> firstObject(&first->GetSceneObject());
    Platform::Ref<LevelMap> firstMap(first);

    root->Clear();
    root->Install();
    EXPECT_FALSE(firstMap.IsAlive()) << "the old map component goes at once";
    EXPECT_TRUE(firstObject.IsAlive()) << "its objects at the end of the frame";
    // Ends the frame, which is when the old level's objects are really removed.
    driver->Step();
    EXPECT_FALSE(firstObject.IsAlive());
    LevelMap* second = root->InstalledLevel();
    // The new level must know its root, and the index given to Initialized must outlast the Clear.
    EXPECT_EQ(second->Root(), root);
    EXPECT_EQ(root->LevelIndex(), 4);
    const auto& t = second->GetTransform();
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.Position().x, 1.0f);

    // A root that was never given a template has nothing to copy, so Install throws here, unlike
    // DarknessRise and LightReturn, which do nothing without a level.
    auto* empty = Platform::SceneObject::Create("Empty")->AddComponent<LevelRoot>();
    EXPECT_THROW(empty->Install(), Platform::InvalidOperationError);
}

// Covers three paths: an address that does not exist, a real level, and the play test, where the
// object set in Config is handed out and the requested number does not matter.
TEST_F(Levels, TheLoaderAsksForTheLevelsAddressOrTheTestLevel) {
    auto* loader = Platform::SceneObject::Create("BridgeData")->AddComponent<Quellbrook::Controller::BridgeData>();
    auto missing = loader->GetLevel(99);
    // The load finishes over frames, so the task is looked at only after stepping. A failed load
    // counts as completed too, and its error is thrown when Result is asked for.
    driver->Step(2);
    ASSERT_TRUE(missing.IsCompleted());
    try {
        missing.Result();
        // Reached only when Result returns without throwing, which would mean that level 99 was
        // found.
        ADD_FAILURE() << "loaded";
    } catch (const Platform::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("level_99"), std::string::npos) << e.what();
    }

    auto one = loader->GetLevel(1);
    driver->Step(2);
    ASSERT_TRUE(one.IsCompleted());
    EXPECT_EQ(one.Result()->Name(), "Level 1");

    auto* test = Platform::SceneObject::Create("Test level");
    Quellbrook::Common::Config::SetIsPlayTest(true);
    Quellbrook::Common::Config::SetLevelTest(test);
    auto played = loader->GetLevel(7);
    // No step comes between the request and this check, so the task must be complete as soon as it
    // is returned.
    EXPECT_TRUE(played.IsCompleted()) << "nothing is loaded";
    EXPECT_EQ(played.Result().Get(), test);
    // Both settings are static and would outlive this test. Left in place, they would make later
    // tests receive the play test object instead of their level.
    Quellbrook::Common::Config::SetIsPlayTest(false);
    Quellbrook::Common::Config::SetLevelTest(nullptr);
}

// Starts the real scene twice: once with no level order, once with an order that names level 99.
// Both times the manager must reach Play with a full order from 1 to maxLevel.
TEST_F(Levels, TheGameManagerBuildsTheOrderAndReportsAMissingLevel) {
    // A new player: the order 1..maxLevel is built and kept.
    Quellbrook::Data::Data::levelList.reset();
    engine->LoadSceneNow("GamePlay");
    ASSERT_TRUE(driver->StepUntil([] {
        // The predicate also runs in frames where no manager can be found yet, so it uses
        // FindInstance and checks for null.
        auto* gm = Quellbrook::Controller::Gamemanager::FindInstance();
        return gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
    }, 30));
    // The order must exist before its size and first entry are read, since both go through the
    // optional.
    ASSERT_TRUE(Quellbrook::Data::Data::levelList.has_value());
    EXPECT_EQ(Quellbrook::Data::Data::levelList->size(), static_cast<size_t>(Quellbrook::Common::Config::MaxLevel()));
    EXPECT_EQ(Quellbrook::Data::Data::levelList->front(), 1);
    EXPECT_NE(Quellbrook::Controller::Gamemanager::Instance().Root()->InstalledLevel(), nullptr);

    // An order naming a level that is not there is rebuilt before anything is loaded (a
    // missing level inside 1..maxLevel is the game manager's own test).
    Quellbrook::Data::Data::levelList = std::vector<int>{99};
    engine->LoadSceneNow("GamePlay");
    ASSERT_TRUE(driver->StepUntil([] {
        auto* gm = Quellbrook::Controller::Gamemanager::FindInstance();
        return gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
    }, 30));
    auto& gm = Quellbrook::Controller::Gamemanager::Instance();
    EXPECT_EQ(gm.Levels().size(), static_cast<size_t>(Quellbrook::Common::Config::MaxLevel()));
    EXPECT_EQ(std::count(gm.Levels().begin(), gm.Levels().end(), 99), 0);
    // An empty error shows that level 99 was dropped before loading and not tried and then
    // replaced.
    EXPECT_TRUE(gm.LastLoadError().empty()) << gm.LastLoadError();
}

// Links go both ways, so destroying the centre must also take it out of each neighbour's list. A
// link left behind would point at a destroyed node.
TEST_F(Levels, ADestroyedNodeLeavesNoLinks) {
    auto* centre = Platform::SceneObject::Create("centre")->AddComponent<Node>();
    std::vector<Node*> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(Platform::SceneObject::Create("n" + std::to_string(i))->AddComponent<Node>());
        centre->LinkNode(others.back());
    }
    // Linking the same node again must not add a duplicate, so the count stays at 3.
    centre->LinkNode(others[0]);
    EXPECT_EQ(centre->NeighbourCount(), 3);
    // A node already marked as spread is left out of Next, while the other two keep the order in
    // which they were linked.
    others[1]->HadSpread = true;
    EXPECT_EQ(centre->Next(), (std::vector<Node*>{others[0], others[2]}));
    Platform::Destroy(&centre->GetSceneObject());
    driver->Step();
    for (Node* n : others) EXPECT_EQ(n->NeighbourCount(), 0);
    // Its last neighbour is gone, and asking a node without neighbours for one throws instead of
    // returning null.
    EXPECT_THROW(others[0]->NeighbourOfDynamic(), Platform::ArgumentOutOfRangeError);
}

// Works in three parts: a table of levels that break one rule each, a rule that depends on the
// collision matrix and not on the level, and then the game's own levels, which must have no
// problems.
TEST_F(Levels, BrokenLevelRulesAreNamedWithFileAndObject) {
    const std::string fish = R"({"template": "Prefabs/Fish", "name": "Fish"})";
    struct Case {
        const char* name;
        std::string children;
        std::vector<std::string> mentions;
    };
    // A case adds its broken object beside a proper fish, unless the fish is what is wrong. The
    // mentions hold the object's path and a piece of the message, so an error that blames another
    // object fails the case. For the water drop, the template's collider and the extra child's
    // make the two that are reported.
    std::vector<Case> cases = {
        {"no fish", "", {"Level", "exactly one fish, found 0"}},
        {"two fish", fish + "," + fish, {"exactly one fish, found 2"}},
        {"a water particle with two colliders",
         fish + R"(, {"template": "Prefabs/Liquid/Water", "name": "Drop", "children": [{"name": "extra",
             "components": [{"type": "Platform.CircleCollider2D", "fields": {"radius": 0.1}}]}]})",
         {"Level/Drop", "exactly one collider, found 2"}},
        {"lava without a body", fish + R"(, {"template": "Prefabs/Liquid/Lava", "name": "Ember"})",
         {"Level/Ember", "FireHandles"}},
        {"a wall that moves", fish + R"(, {"name": "Wall", "tag": "Wall", "layer": "Wall",
             "components": [{"type": "Platform.Rigidbody2D"}, {"type": "Platform.BoxCollider2D"}]})",
         {"Level/Wall", "static"}},
        {"a kinematic wall nothing moves", fish + R"(, {"name": "Wall", "tag": "Wall", "layer": "Wall",
             "components": [{"type": "Platform.Rigidbody2D", "fields": {"bodyType": 1}}, {"type": "Platform.BoxCollider2D"}]})",
         {"Level/Wall", "static"}},
        {"a pin without its head", fish + R"(, {"template": "Prefabs/Pin/Pin2", "name": "Pin", "children": []},
             {"name": "Bare", "components": [{"type": "Quellbrook.Core.NormalStick", "fields": {"stick": {"ref": "bar"}}}],
              "children": [{"name": "stick", "tag": "Stick", "layer": "Stick", "components": [
                {"type": "Platform.SpriteRenderer", "id": "bar"}, {"type": "Platform.BoxCollider2D"}]}]})",
         {"Level/Bare/stick", "head sensor", "tap collider"}},
        {"a one-way pin that can stop", fish + R"(, {"template": "Prefabs/Pin/Pin2", "name": "Pin",
             "overrides": {"Quellbrook.Core.NormalStick": {"canPullBack": false, "canStopMove": true}}})",
         {"Pin", "cannot be stoppable"}},
        {"a fish without its tag", R"({"template": "Prefabs/Fish", "name": "Fish", "tag": "Untagged"})",
         {"Level/Fish", "tagged \"Player\""}},
        {"a fish whose pivot is not at its base", R"({"template": "Prefabs/Fish", "name": "Fish",
             "overrides": {"Platform.CapsuleCollider2D": {"offset": [0, 0.8]}}})",
         {"Level/Fish", "pivot must sit at its base"}},
        {"water on another layer", fish + R"(, {"template": "Prefabs/Liquid/Water", "name": "Drop", "layer": "Default"})",
         {"Level/Drop", "on the layer \"Water\""}},
        {"an enemy of kind Player", fish + R"(, {"template": "Prefabs/Enemies/Crab", "name": "Crab",
             "overrides": {"Quellbrook.Unit.Enemy": {"kindUnit": 1}}})",
         {"Level/Crab", "kind Player must be the fish"}},
        {"poison whose sensor is solid", fish + R"(, {"template": "Prefabs/Liquid/Poison", "name": "Drip",
             "overrides": {"trigger": {"Platform.CircleCollider2D": {"isTrigger": false}}}})",
         {"Level/Drip", "sensor on the layer \"PoisonTrigger\""}},
        {"frozen liquid without its melted look", fish + R"(, {"name": "Frost", "layer": "IceLiquid", "components": [
             {"type": "Platform.Rigidbody2D"}, {"type": "IceLiquid"}], "children": [{"name": "ice", "layer": "IceLiquid"}]})",
         {"Level/Frost", "inactive \"water\" child"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = R"({"root": {"name": "Level", "components": [{"type": "Quellbrook.Core.LevelMap"}], "children": [)" +
                           c.children + "]}}";
        std::string all;
        try {
            auto level = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(text), "level_x.json", engine->GetAssets());
            Quellbrook::Core::LevelChecker::Check(*level, "level_x.json");
            // Check reports by throwing, so coming this far means that the broken level passed.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            // The text is kept for the checks after the try block, which look for the file name
            // and then for each mention.
            all = e.what();
        }
        EXPECT_NE(all.find("level_x.json"), std::string::npos) << all;
        for (const auto& m : c.mentions) EXPECT_NE(all.find(m), std::string::npos) << all;
    }
    // The fish's ground falls to "Death" when it is attacked: that layer must not hold it up.
    {
        auto* world = &engine->GetOrAddModule<Platform::PhysicsWorld2D>();
        const int death = Platform::Layers::NameToLayerOf("Death"), stick = Platform::Layers::NameToLayerOf("Stick");
        // Turns on the collision that the rule forbids. The level itself is sound, so exactly one
        // problem must be found.
        world->SetLayerCollision(death, stick, true);
        auto level = Platform::TemplateReader::ReadTemplate(
            nlohmann::json::parse(R"({"root": {"name": "Level", "components": [{"type": "Quellbrook.Core.LevelMap"}], "children": [)" + fish + "]}}"),
            "level_x.json", engine->GetAssets());
        const auto problems = Quellbrook::Core::LevelChecker::Problems(*level, "level_x.json");
        // Put back before the authored levels are checked, since they use the same engine and
        // would otherwise all report this problem.
        world->SetLayerCollision(death, stick, false);
        // This has to be an assertion that ends the test, because the next line reads the first
        // entry.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("\"Death\" must not collide with \"Stick\""), std::string::npos) << problems[0];
    }
    // Every authored level keeps the rules.
    for (int n = 1; n <= Quellbrook::Common::Config::MaxLevel(); ++n) {
        const std::string address = "level_" + std::to_string(n);
        // Numbers without a level file are skipped, so gaps below maxLevel do not fail the test.
        if (!std::filesystem::exists(engine->GetAssets().Root() / "addressables" / (address + ".json"))) continue;
        auto task = engine->GetAssets().LoadTemplateAsync(address);
        driver->Step(2);
        ASSERT_TRUE(task.IsCompleted());
        // Comparing with an empty list, instead of asking for its size, makes a failure print the
        // problems themselves.
        EXPECT_EQ(Quellbrook::Core::LevelChecker::Problems(*task.Result(), address), std::vector<std::string>{}) << address;
    }
}

}  // namespace
}  // namespace LevelTests
