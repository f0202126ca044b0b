/*
 * Checks which copy of a singleton component wins when scenes bring several, and what a lookup
 * gives when there is none. Manager is a small singleton whose label comes from scene JSON, so a
 * test can tell which copy it holds. The fixture provides scenes with two managers that survive
 * loads, two that do not, and none. Tests load these in turn and compare Manager::Instance with
 * the components still alive.
 */
#include "game/flow/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tests/game/flow/AssetsRoot.h"
#include "platform/core/TypeBuilder.h"

namespace {

class Manager : public Quellbrook::Pattern::Singleton<Manager> {
public:
    std::string label;
    int created = 0;
    // Counts its calls and then hands on to the base, whose own OnCreate would otherwise be
    // skipped by this override.
    void OnCreate() override {
        ++created;
        Singleton::OnCreate();
    }
    static void Describe(Platform::TypeBuilder<Manager>& t) {
        // Including the base's description makes its dontDestroy field settable from the scene
        // file; Manager itself adds just the label.
        t.Include<Quellbrook::Pattern::Singleton<Manager>>().Field("label", &Manager::label);
    }
};
PLATFORM_REGISTER_TYPE(Manager, "Tests.Flow.Manager")

std::string ManagerNode(const std::string& name, bool dontDestroy) {
    // The name doubles as the label, so a component can be traced to its scene object. It is
    // inserted unescaped and must hold no quotes or backslashes.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Tests.Flow.Manager", "fields": {"label": ")" + name +
           R"(", "dontDestroy": )" + (dontDestroy ? "true" : "false") + "}}]}";
}

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        assets.Scene("Keep", R"({"objects": [)" + ManagerNode("A", true) + "," + ManagerNode("B", true) + R"(, {"name": "Other"}]})");
        assets.Scene("Plain", R"({"objects": [)" + ManagerNode("P1", false) + "," + ManagerNode("P2", false) + "]}");
        assets.Scene("Empty", R"({"objects": []})");
    }
    Platform::SceneObject* FindObject(const std::string& name) {
        Platform::SceneObject* found = nullptr;
        // Keeps the first match, which matters when a survivor and a newly loaded object share a
        // name.
        engine.ForEachSceneObject([&](Platform::SceneObject& o) { if (!found && o.Name() == name) found = &o; }, true);
        return found;
    }
    std::vector<std::string> LiveLabels() {
        std::vector<std::string> out;
        for (Manager* m : engine.FindObjectsOfType<Manager>()) out.push_back(m->label);
        return out;
    }
    // Members are built in this order and destroyed in reverse: the engine needs the asset path,
    // and the driver needs the engine.
    AssetsRoot assets;
    Platform::Engine engine{{.assetsRoot = assets.Path()}};
    Platform::FixedStepDriver driver{engine};
};

}  // namespace

TEST_F(SingletonTest, TheFirstSurvivingCopyStaysAndLaterCopiesLoseTheirComponent) {
    engine.LoadSceneNow("Keep");
    Platform::Ref<Manager> a = &Manager::Instance();
    EXPECT_EQ(a->label, "A");
    // Surviving means the object has moved out of the loaded scene into the engine's survivor
    // scene.
    EXPECT_EQ(a->GetSceneObject().GetScene(), &engine.SurvivorScene());
    Platform::SceneObject* b = FindObject("B");
    ASSERT_NE(b, nullptr) << "the copy's scene object remains";
    // The losing copy gives up its component but not its object, so whatever else sits on that
    // object is kept.
    EXPECT_EQ(b->GetComponent<Manager>(), nullptr);
    EXPECT_EQ(b->GetScene(), &engine.ActiveScene());
    EXPECT_EQ(LiveLabels(), std::vector<std::string>{"A"});
    driver.Step(2);

    // The same scene again: its copies give way to the survivor.
    engine.LoadScene("Keep");
    driver.Step();
    EXPECT_EQ(&Manager::Instance(), a.Get());
    // Still 1 after the second load: the survivor was carried over, not created again.
    EXPECT_EQ(a->created, 1);
    EXPECT_EQ(LiveLabels(), std::vector<std::string>{"A"});
    Platform::SceneObject* copy = FindObject("A");
    ASSERT_NE(copy, nullptr);
    // Both the survivor and the new copy's object are called A, so this makes sure the search
    // found the new one.
    EXPECT_NE(copy, &a->GetSceneObject());
    EXPECT_EQ(copy->GetComponent<Manager>(), nullptr) << "the new copy's object stays, without its manager";

    engine.LoadSceneNow("Empty");
    EXPECT_EQ(&Manager::Instance(), a.Get());
}

TEST_F(SingletonTest, TwoSurvivorsKeepTheRememberedOneUntilItIsDestroyed) {
    engine.LoadSceneNow("Keep");
    Platform::Ref<Manager> a = &Manager::Instance();
    // A second copy moved to the survivors by other code, without dontDestroy.
    auto* other = Platform::SceneObject::Create("C");
    Platform::Ref<Manager> c = other->AddComponent<Manager>();
    engine.SurviveSceneLoad(*other);
    engine.LoadSceneNow("Empty");
    // This copy has no dontDestroy set, so it was not removed in favour of A and the two live side
    // by side.
    ASSERT_TRUE(c);
    EXPECT_EQ(&Manager::Instance(), a.Get());

    // Destruction is complete after the following step, when the reference turns false. Instance
    // must then let go of the remembered pointer and find C.
    Platform::Destroy(&a->GetSceneObject());
    driver.Step();
    EXPECT_FALSE(a);
    EXPECT_EQ(&Manager::Instance(), c.Get()) << "looked up afresh, never the destroyed one";
}

TEST_F(SingletonTest, WithoutDontDestroyEachSceneHasItsOwnAndNoneIsEverCreated) {
    engine.LoadSceneNow("Plain");
    Platform::Ref<Manager> p1 = &Manager::Instance();
    EXPECT_EQ(p1->label, "P1");
    EXPECT_EQ(LiveLabels(), (std::vector<std::string>{"P1", "P2"})) << "side by side";
    Platform::DestroyImmediate(FindObject("P2"));
    EXPECT_EQ(&Manager::Instance(), p1.Get());

    engine.LoadScene("Plain");
    // LoadScene is followed by a step to complete the switch, unlike LoadSceneNow above. The label
    // P1 alone would not prove a new object, so the old reference is checked first.
    driver.Step();
    EXPECT_FALSE(p1);
    Manager& fresh = Manager::Instance();
    EXPECT_EQ(fresh.label, "P1");
    EXPECT_EQ(fresh.GetSceneObject().GetScene(), &engine.ActiveScene());

    engine.LoadSceneNow("Empty");
    // FindInstance reports absence with null, while Instance throws. Code that can run without a
    // manager needs the former.
    EXPECT_EQ(Manager::FindInstance(), nullptr);
    try {
        Manager::Instance();
        // Reached when Instance returns normally. The catch is written out because the message
        // must also name the registered type.
        ADD_FAILURE() << "a missing manager must be an error";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("Tests.Flow.Manager"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(LiveLabels().empty()) << "a lookup never creates a manager";
}
