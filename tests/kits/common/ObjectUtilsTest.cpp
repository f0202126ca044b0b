/*
 * Checks the scene, list and colour helpers against small scenes built by hand. Tests that touch
 * scene objects first create an Engine, and those that depend on time or on end-of-frame
 * destruction also step a FixedStepDriver. Node serves as the component to search for, copy and
 * clear, while Ref handles show whether an object still lives once its raw pointer can no longer
 * be used. The arithmetic and colour tests need no engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kits/common/ColorUtils.h"
#include "kits/common/DummyBehaviour.h"
#include "kits/common/ObjectUtils.h"
#include "kits/common/Util.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace {
// Smallest component the searches can look for by type; its one field lets a copy be told from a
// freshly made Node.
class Node : public Platform::Component {
public:
    int weight = 0;
    // Names weight to the type registry under the key "weight".
    static void Describe(Platform::TypeBuilder<Node>& t) { t.Field("weight", &Node::weight); }
};
PLATFORM_REGISTER_TYPE(Node, "Tests.Common.Node")

using Platform::SceneObject;
using Platform::Vector3;
}  // namespace

// Repeat maps an index into 0..count-1, and gives 0 when count is zero or negative. For negative
// values the result still counts upwards: -7 over 3 leaves a C++ remainder of -1, and adding 3
// gives 2.
TEST(ObjectUtils, RepeatWrapsBothWays) {
    struct Case {
        int value, count, expected;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    // It lies 1 above -2147483649, a multiple of 3, hence the expected 1.
    for (auto c : std::vector<Case>{{5, 0, 0}, {5, -2, 0}, {-1, 4, 3}, {9, 4, 1}, {-1, 3, 2}, {-7, 3, 2},
                                    {7, 3, 1}, {0, 3, 0}, {3, 3, 0}, {-2147483647 - 1, 3, 1}}) {
        EXPECT_EQ(ObjectUtils::Repeat(c.value, c.count), c.expected) << c.value << " over " << c.count;
    }
}

TEST(ObjectUtils, GetRepeatTakesItemsInTurnAndRejectsAnEmptyList) {
    std::vector<char> l{'a', 'b', 'c'};
    std::string seen;
    // Index -4 wraps to 2, so the string starts with 'c'; -3 is back at 'a', and the pattern runs
    // on through 0 without a break.
    for (int i = -4; i <= 4; ++i) seen += ObjectUtils::GetRepeat(l, i);
    EXPECT_EQ(seen, "cabcabcab");
    std::vector<char> empty;
    EXPECT_THROW(ObjectUtils::GetRepeat(empty, 0), std::out_of_range);
    EXPECT_THROW(ObjectUtils::GetRepeat(empty, -3), std::out_of_range);
}

TEST(ObjectUtils, AverageVectors) {
    // A null source and an empty one both give the zero vector, so a count of zero never reaches
    // the division.
    EXPECT_EQ(ObjectUtils::AverageVectors(nullptr), Vector3{});
    EXPECT_EQ(ObjectUtils::AverageVectors(std::vector<Vector3>{}), Vector3{});
    EXPECT_EQ(ObjectUtils::AverageVectors(std::vector<Vector3>{{1, 2, 3}}), (Vector3{1, 2, 3}));
    // Per component: (1+3)/2 = 2, (2+0)/2 = 1 and (3-1)/2 = 1.
    EXPECT_EQ(ObjectUtils::AverageVectors(std::vector<Vector3>{{1, 2, 3}, {3, 0, -1}}), (Vector3{2, 1, 1}));
}

// The tree is root (Node) with the children plain and hidden (Node, inactive), and a (Node) below
// plain. The calls differ in their second argument: with true the object is gone on return, with
// false it lives until the frame ends.
TEST(ObjectUtils, ClearChildrenOfTypeSkipsInactiveChildrenAndTakesTheRootToo) {
    Platform::Engine engine;
    Platform::FixedStepDriver driver(engine);
    SceneObject* root = SceneObject::Create("root");
    root->AddComponent<Node>();
    SceneObject* plain = SceneObject::Create("plain", &root->GetTransform());
    SceneObject* a = SceneObject::Create("a", &plain->GetTransform());
    a->AddComponent<Node>();
    SceneObject* hidden = SceneObject::Create("hidden", &root->GetTransform());
    hidden->AddComponent<Node>();
    hidden->SetActive(false);
    // Refs are taken before anything is destroyed, since they can still be asked about an object
    // whose raw pointer dangles.
    Platform::Ref<SceneObject> rootRef(root), plainRef(plain), aRef(a), hiddenRef(hidden);

    // Without the root carrying one, only the active typed descendant goes.
    ObjectUtils::ClearChildrenOfType<Node>(plain->GetTransform(), true, false);
    // No driver step has run yet, so this also proves that the removal was immediate.
    EXPECT_FALSE(aRef.IsAlive());
    EXPECT_TRUE(plainRef.IsAlive());

    // Here the starting object carries a Node itself, so it is cleared along with its subtree.
    ObjectUtils::ClearChildrenOfType<Node>(root->GetTransform(), false, false);
    EXPECT_TRUE(rootRef.IsAlive()) << "deferred to the end of the frame";
    driver.Step();
    EXPECT_FALSE(rootRef.IsAlive());
}

TEST(ObjectUtils, InstantiatePrefabKeepsTheLocalPoseUnderTheParentWhateverTheFlag) {
    Platform::Engine engine;
    SceneObject* templ = SceneObject::Create("node");
    Node* node = templ->AddComponent<Node>();
    node->weight = 7;
    templ->GetTransform().SetLocalPosition({1, 2, 0});
    SceneObject* parent = SceneObject::Create("parent");
    // The parent is moved away from the origin so that local and world positions differ: local x 1
    // under x 10 gives world x 11. A copy that kept its world position would show up as x 1.
    parent->GetTransform().SetPosition({10, 0, 0});

    // The flag decides only whether the copy remembers its template; pose, parent and field values
    // must come out the same in both rounds.
    for (bool connect : {true, false}) {
        Node* copy = ObjectUtils::InstantiatePrefab(*node, &parent->GetTransform(), connect);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, node);
        EXPECT_EQ(copy->weight, 7);
        EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
        EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{1, 2, 0}));
        EXPECT_EQ(copy->GetTransform().Position(), (Vector3{11, 2, 0}));
        EXPECT_EQ(copy->GetSceneObject().TemplateSource(), connect ? templ : nullptr) << "only a connected copy remembers";
    }
    // The Util front has to place its copy exactly as ObjectUtils does.
    Node* viaUtil = Velmo::Common::Util::Instantiate(*node, &parent->GetTransform(), false);
    EXPECT_EQ(viaUtil->GetTransform().Position(), (Vector3{11, 2, 0}));
}

TEST(Destroy, LeavesAbsentAndDestroyedObjectsAlone) {
    Platform::Engine engine;
    Platform::FixedStepDriver driver(engine);
    using Velmo::Common::Util;

    Platform::Ref<SceneObject> field(SceneObject::Create("level"));
    // Destroy returns an unset Ref, and assigning it back is what clears the field. A caller that
    // ignores the result, as with level below, keeps a Ref that turns dead after the step.
    field = Util::Destroy(Platform::Ref<SceneObject>(field));
    EXPECT_FALSE(field.IsSet()) << "the caller's field is cleared";

    Platform::Ref<SceneObject> level(SceneObject::Create("level"));
    Util::Destroy(level);
    EXPECT_TRUE(level.IsAlive()) << "removed at the end of the frame";
    driver.Step();
    EXPECT_FALSE(level.IsAlive());
    EXPECT_NO_THROW(Util::Destroy(level));  // already destroyed
    EXPECT_NO_THROW(Util::Destroy(Platform::Ref<SceneObject>()));
    EXPECT_NO_THROW(Util::Destroy(static_cast<SceneObject*>(nullptr)));
    // One more frame, to show that the calls on dead and unset objects left nothing behind that
    // fails at the end of it.
    driver.Step();
}

TEST(ColorUtils, NamedColoursFromBytes) {
    // Channels are bytes divided by 255. The float divisor matters, as 105 / 255 in integers would
    // be 0.
    EXPECT_EQ(ColorUtils::pink, (Platform::Color{1.0f, 105 / 255.0f, 180 / 255.0f, 1.0f}));
    EXPECT_EQ(ColorUtils::lightGreen, Platform::Color::FromBytes(11, 255, 111));
    for (auto c : {ColorUtils::pink, ColorUtils::orange, ColorUtils::gold, ColorUtils::lightGreen, ColorUtils::lightBlue,
                   ColorUtils::niceBlue})
        EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(ColorUtils::niceBlue, Platform::Color::FromBytes(51, 153, 255));
}

// Compares two kinds of search: the GetScene... calls walk down from the roots and include
// inactive objects, while GetObjectsOfType returns active ones only.
TEST(ObjectUtils, FindsComponentsUnderTheRootsInactiveOnesIncluded) {
    Platform::Engine engine;
    Platform::FixedStepDriver driver(engine);
    EXPECT_EQ(ObjectUtils::GetSceneObjectOfType<Node>(), nullptr);
    SceneObject* first = SceneObject::Create("first");
    SceneObject* hidden = SceneObject::Create("hidden", &first->GetTransform());
    Node* hiddenNode = hidden->AddComponent<Node>();
    hidden->SetActive(false);
    SceneObject* second = SceneObject::Create("second");
    Node* secondNode = second->AddComponent<Node>();

    // The first root is searched to the bottom before the second is looked at, so the inactive
    // Node below it wins over the active one.
    EXPECT_EQ(ObjectUtils::GetSceneObjectOfType<Node>(), hiddenNode);
    auto all = ObjectUtils::GetSceneObjectsOfType<Node>();
    // Added after the sequence was requested but before it is walked. Finding it among the results
    // proves that the search runs at enumeration.
    SceneObject::Create("third")->AddComponent<Node>();
    std::vector<Node*> seen(all.begin(), all.end());
    EXPECT_EQ(seen.size(), 3u) << "gathered when enumerated, not when asked for";
    EXPECT_EQ(seen[0], hiddenNode);
    EXPECT_EQ(seen[1], secondNode);

    // hiddenNode drops out, which leaves the Nodes on second and third. Each result is paired with
    // a text naming where it was found.
    auto active = ObjectUtils::GetObjectsOfType<Node>(true, true);
    ASSERT_EQ(active.size(), 2u) << "only active objects";
    EXPECT_EQ(active[0], std::make_pair(secondNode, std::string("scene")));
    // With the first flag off the result is empty, although two active Nodes exist in the scene.
    EXPECT_TRUE(ObjectUtils::GetObjectsOfType<Node>(false, true).empty());
}

// The chain is top (Node), middle (no Node), leaf (Node, inactive), and each lookup starts from
// middle. The target is written even when nothing is found, so a caller cannot rely on an earlier
// value surviving.
TEST(ObjectUtils, AutoGetOverwritesTheTarget) {
    Platform::Engine engine;
    SceneObject* top = SceneObject::Create("top");
    Node* topNode = top->AddComponent<Node>();
    SceneObject* middle = SceneObject::Create("middle", &top->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", &middle->GetTransform());
    Node* leafNode = leaf->AddComponent<Node>();
    leaf->SetActive(false);

    // Starts out set, so that the failed Self lookup has something to clear.
    Platform::Ref<Node> target(topNode);
    ObjectUtils::AutoGet(middle->GetTransform(), target, GetDir::Self, false);
    EXPECT_FALSE(target.IsSet()) << "nothing found still overwrites";
    ObjectUtils::AutoGet(middle->GetTransform(), target, GetDir::Parent, false);
    EXPECT_EQ(target.Get(), topNode);
    ObjectUtils::AutoGet(middle->GetTransform(), target, GetDir::Child, false);
    EXPECT_FALSE(target.IsSet());
    // Same lookup as before, but with the last flag including inactive objects, which is what
    // makes leaf visible.
    ObjectUtils::AutoGet(middle->GetTransform(), target, GetDir::Child, true);
    EXPECT_EQ(target.Get(), leafNode);
}

// At 0.25 s a step, a wait of 0.5 s is still open after one step and has finished by the third.
// The count of 1 shows that the completion is not repeated by the extra step.
TEST(ObjectUtils, WaitRoutineWaitsOnceThenCompletes) {
    Platform::Engine engine;
    Platform::FixedStepDriver driver(engine, 0.25);
    SceneObject* o = SceneObject::Create("waiter");
    Node* node = o->AddComponent<Node>();
    int done = 0;
    auto handle = ObjectUtils::TWLEWait(*node, Platform::WaitSeconds(0.5f), [&] { ++done; });
    EXPECT_TRUE(handle.IsRunning());
    driver.Step();
    EXPECT_EQ(done, 0);
    driver.Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(handle.IsRunning());
    // Stepped past its end below, so that the point where a completion would be called is really
    // reached.
    ObjectUtils::TWLEWait(*node, Platform::NextFrame(), nullptr);  // no completion to call
    driver.Step(2);
}

TEST(DummyBehaviour, LabelsAreFoundExactly) {
    Platform::Engine engine;
    DummyBehaviour* a = DummyBehaviour::Create("a", "Spawn");
    SceneObject* b = SceneObject::Create("b");
    // b has no marker yet, so Get adds one with this label. Once a marker exists Get returns it
    // and ignores the label passed, which is why asking for "other" leaves "spawn" in place.
    DummyBehaviour* bMarker = DummyBehaviour::Get(*b, "spawn");
    EXPECT_EQ(DummyBehaviour::Get(*b, "other"), bMarker) << "the marker already there";
    EXPECT_EQ(bMarker->label, "spawn");
    EXPECT_EQ(DummyBehaviour::Add(*SceneObject::Create("c"))->label, "");
    EXPECT_EQ(DummyBehaviour::Search("Spawn"), a);
    EXPECT_EQ(DummyBehaviour::Search("spawn"), bMarker) << "letter case matters";
    EXPECT_EQ(DummyBehaviour::Search("SPAWN"), nullptr);
    DummyBehaviour::Create("d", "Spawn");
    // Two objects are labelled "Spawn"; the "spawn" on b is not counted because of its case.
    EXPECT_EQ(DummyBehaviour::SearchAll("Spawn").size(), 2u);
}

TEST(ColorUtils, HueSaturationValueHelpers) {
    using Platform::Color;
    // An alpha other than 1 shows that the shift carries it over unchanged.
    Color white{1, 1, 1, 0.5f};
    // Plain wrapping modulo 1 would turn a value of 1 into 0 and make white black, so an unshifted
    // component has to be left as it is.
    EXPECT_EQ(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(white, 0, 0, 0), ColorUtils::HSVValueType::Value), 1.0f)
        << "a zero delta leaves a value of 1 alone";
    Color halved = ColorUtils::ShiftHSV(white, 0, 0, 0.5f);
    EXPECT_FLOAT_EQ(ColorUtils::GetHSVValue(halved, ColorUtils::HSVValueType::Value), 0.5f) << "1 + 0.5 wraps to 0.5";
    EXPECT_EQ(halved.a, 0.5f);
    // Saturation wraps like hue: 0.9 + 0.2 gives 0.1.
    Color c = ColorUtils::FromHSVVector({0.25f, 0.9f, 0.8f});
    EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(c, 0, 0.2f, 0), ColorUtils::HSVValueType::Saturation), 0.1f, 1e-5f);
    // A selector outside the enum yields 0 instead of failing.
    EXPECT_EQ(ColorUtils::GetHSVValue(c, static_cast<ColorUtils::HSVValueType>(3)), 0.0f);
    // The colour is stored as red, green and blue, so going there and back rounds a little; hence
    // the tolerances.
    Platform::Vector3 hsv = ColorUtils::GetHSVVector(c);
    EXPECT_NEAR(hsv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hsv.y, 0.9f, 1e-5f);
    EXPECT_NEAR(hsv.z, 0.8f, 1e-5f);

    EXPECT_EQ(ColorUtils::RichTextTag({1, 0, 0, 1}), "#FF0000FF");
    EXPECT_EQ(ColorUtils::RichTextTag(ColorUtils::niceBlue), "#3399FFFF");
    // Channels are limited to 0..1 first, so 2 becomes FF and -1 becomes 00. Then 0.5 * 255 =
    // 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(ColorUtils::RichTextTag({2, -1, 0.5f, 0}), "#FF008000");
}
