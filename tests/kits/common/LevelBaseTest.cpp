/*
 * Runs level maps and a level root inside a live engine and records which units hear the rise and
 * return calls. Probe units append their object's name to a shared log, which the fixture empties
 * before each test. A call on a map spreads to the active units beneath it, nested maps included,
 * and a level root passes its calls on to the map it has installed. The remaining tests check the
 * inspector attributes, their placement rules and the icon helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/common/Attributes.h"
#include "kits/common/DrawIfAttribute.h"
#include "kits/common/IconManager.h"
#include "kits/common/pattern/LevelBase.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeMetadata.h"

using namespace Velmo::Pattern::LevelBase;
using Platform::SceneObject;

namespace {


// A single log shared by all probes, because the units are created by the engine or by cloning and
// cannot be handed a target.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

class Probe : public Unit {
public:
    void DarknessRise() override { Calls().push_back(GetSceneObject().Name() + ":rise"); }
    void LightReturn() override { Calls().push_back(GetSceneObject().Name() + ":return"); }
    static void Describe(Platform::TypeBuilder<Probe>&) {}
};
PLATFORM_REGISTER_TYPE(Probe, "LevelBaseTest.Probe")

class LevelBase : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        engine_ = std::make_unique<Platform::Engine>();
        // The driver works on the engine, so it is created second and released first in TearDown.
        driver_ = std::make_unique<Platform::FixedStepDriver>(*engine_);
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
    }
    // Creates the object at the top level and then attaches it, so the returned pointer is already
    // part of the parent's hierarchy.
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o;
    }
    std::unique_ptr<Platform::Engine> engine_;
    std::unique_ptr<Platform::FixedStepDriver> driver_;
};

}  // namespace

TEST_F(LevelBase, NestedMapsStartTheirUnitsAndInactiveOnesAreSkipped) {
    SceneObject* outer = SceneObject::Create("outer");
    auto* map = outer->AddComponent<LevelMap>();
    Child(outer, "a")->AddComponent<Probe>();
    SceneObject* inner = Child(outer, "inner");
    inner->AddComponent<LevelMap>();
    Child(inner, "b")->AddComponent<Probe>();
    SceneObject* off = Child(outer, "off");
    off->AddComponent<Probe>();
    off->SetActive(false);

    // The outer map reaches "a", "b" and the inner map, which then calls "b" once more. "off" is
    // inactive and stays silent.
    map->DarknessRise();
    // b hears twice: from the outer map and from the inner map the outer one started.
    std::vector<std::string> got = Calls();
    // Sorted because the order of the calls is not part of what is tested.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"a:rise", "b:rise", "b:rise"}));
    Calls().clear();
    map->LightReturn();
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "off:return"), 0);
    // LightReturn takes the same paths, so "a" is called once and "b" twice.
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(LevelBase, InstallTwiceKeepsTheFirstObjectWithoutItsMap) {
    SceneObject* templ = SceneObject::Create("level");
    auto* prefab = templ->AddComponent<LevelMap>();
    Child(templ, "unit")->AddComponent<Probe>();
    // The template sits away from the origin so that the zero position checked after Install
    // proves that the installed copy was placed anew.
    templ->GetTransform().SetLocalPosition({5, 5, 0});
    SceneObject* rootObj = SceneObject::Create("root");
    auto* root = rootObj->AddComponent<LevelRoot>();

    root->DarknessRise();  // nothing installed: nothing happens
    EXPECT_TRUE(Calls().empty());

    root->Initialized(7, prefab);
    EXPECT_EQ(root->LevelIndex(), 7);
    root->Install();
    LevelMap* first = root->InstalledMap();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Root.Get(), root);
    EXPECT_EQ(first->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0));
    // The second Install removes the LevelMap component from this object, so the object is kept by
    // its own pointer.
    SceneObject* firstObj = &first->GetSceneObject();
    root->Install();
    // Both copies remain children of the root. The first has merely lost its map, which is why the
    // rise below reaches one unit and not two.
    EXPECT_EQ(rootObj->GetTransform().ChildCount(), 2);
    EXPECT_EQ(firstObj->GetComponent<LevelMap>(), nullptr);
    root->DarknessRise();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"unit:rise"}));

    // Clear then Install in one frame: the old object goes at the end of the frame.
    root->Clear();
    root->Install();
    // Cleared objects go when the frame ends, so the children are counted after a step: the
    // leftover from the first Install and the newest copy.
    driver_->Step();
    EXPECT_EQ(rootObj->GetTransform().ChildCount(), 2);
    ASSERT_NE(root->InstalledMap(), nullptr);
}

TEST_F(LevelBase, InstallWithoutTemplateFailsBeforeChangingAnything) {
    auto* root = SceneObject::Create("root")->AddComponent<LevelRoot>();
    // With no template set, Install must throw before it records a map, leaving the root as it
    // was.
    EXPECT_ANY_THROW(root->Install());
    EXPECT_EQ(root->InstalledMap(), nullptr);
}

TEST(InspectorAttributes, DefaultsAndPlacement) {
    using namespace Velmo::Common;
    GetComponentInChildrenAttribute byName("Hand");
    EXPECT_FALSE(byName.IncludeInactive());
    EXPECT_EQ(byName.NameChildren(), "Hand");
    GetComponentInChildrenAttribute byFlag(true);
    // Each constructor sets one option and leaves the other at its default: a name leaves inactive
    // children out, and a flag leaves the name unset.
    EXPECT_TRUE(byFlag.IncludeInactive());
    EXPECT_FALSE(byFlag.NameChildren().has_value());
    EXPECT_FALSE(FindObjectOfTypeAttribute().IncludeInactive());
    EXPECT_EQ(FindWithTagAttribute("Player").Tag(), "Player");

    const auto& rootMeta = Platform::TypeMetadata::Of<LevelRoot>();
    // at() throws for an unknown field name, so this also fails if the field is no longer
    // described.
    EXPECT_TRUE(Platform::TypeMetadata::Has<ReadOnlyAttribute>(rootMeta.fieldAttributes.at("levelIndex")));
    EXPECT_TRUE(Platform::TypeMetadata::Has<ReadOnlyAttribute>(rootMeta.fieldAttributes.at("levelPrefab")));

    // A type local to this test keeps the deliberately bad registrations away from the metadata of
    // real types.
    struct Marked {};
    auto b = Platform::TypeMetadata::Describe<Marked>();
    b.FieldAttribute("x", std::make_shared<ReadOnlyAttribute>());
    // ReadOnlyAttribute may appear once per field, so repeating it is an error. DrawIfAttribute
    // below is accepted twice on "y".
    EXPECT_THROW(b.FieldAttribute("x", std::make_shared<ReadOnlyAttribute>()), Platform::InvalidOperationError);
    EXPECT_THROW(b.Attribute(std::make_shared<TagAttribute>()), Platform::InvalidOperationError);  // fields only
    b.FieldAttribute("y", std::make_shared<DrawIfAttribute>("x", 3, ComparisonType::Equals));
    b.FieldAttribute("y", std::make_shared<DrawIfAttribute>("x", 4, ComparisonType::GreaterThan, DisablingType::ReadOnly));

    DrawIfAttribute d("flag", true, ComparisonType::NotEqual);
    // Fields are hidden when no disabling type is given.
    EXPECT_EQ(d.disablingType(), DisablingType::DontDraw);
    // The casts fix the numeric values, so inserting or reordering enumerators makes these checks
    // fail.
    EXPECT_EQ(static_cast<int>(ComparisonType::GreaterOrEqual), 6);
    EXPECT_EQ(static_cast<int>(ShapeIcon::DiamondPurple), 15);
    EXPECT_EQ(static_cast<int>(LabelIcon::Purple), 7);
}

TEST_F(LevelBase, IconCallsHaveNoEffect) {
    SceneObject* o = SceneObject::Create("x");
    SceneObjectExtensions::SetIcon(*o, LabelIcon::Red);
    SceneObjectExtensions::SetIcon(*o, ShapeIcon::DiamondBlue);
    SceneObjectExtensions::RemoveIcon(*o);
    // There is no icon to inspect, so the test settles for the calls returning and the object
    // still being alive.
    EXPECT_TRUE(Platform::IsAlive(o));
}
