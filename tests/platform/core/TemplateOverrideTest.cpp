/*
 * Checks that a template instance in a level file can change components on itself and on its
 * descendants, and that layer masks can be written as names. The tests write JSON, start an
 * engine, load the file and read back component values. The Pin template gives its four probes
 * different values, so a number tells which node was reached and whether it was changed. The last
 * test feeds in bad paths and masks and compares the error text, which must name the place in the
 * file.
 */
#include "CoreFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/LayerMask.h"

using namespace Platform;
using CoreTest::Probe;

namespace {

// Exists to give the loader a LayerMask field to fill from JSON.
struct Masked : Component {
    LayerMask mask;
    static void Describe(TypeBuilder<Masked>& t) { t.Field("mask", &Masked::mask); }
};

struct Overrides : CoreTest::CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        // Two siblings share the name "stick", so a path with that name is ambiguous and the test
        // can show which one it selects.
        Write("resources/Prefabs/Pin.json", R"({"root": {"name": "Pin",
            "components": [{"type": "Test.Probe", "fields": {"value": 1}}],
            "children": [{"name": "stick", "components": [{"type": "Test.Probe", "fields": {"value": 2}}],
                          "children": [{"name": "head", "components": [{"type": "Test.Probe", "fields": {"value": 3}}]}]},
                         {"name": "stick", "components": [{"type": "Test.Probe", "fields": {"value": 4}}]}]}})");
    }
    static SceneObject& Child(SceneObject& o, int i) { return o.GetTransform().GetChild(i)->GetSceneObject(); }
    // Requires a Test.Probe on the object, as the nodes of Pin have.
    static int Value(SceneObject& o) { return o.GetComponent<Probe>()->value; }
};

}  // namespace

PLATFORM_REGISTER_TYPE(Masked, "Test.Masked")

TEST_F(Overrides, AnInstanceChangesItsDescendantsByNamePath) {
    // A component type directly under "overrides" applies to the instance's root, while a name
    // path leads to a descendant. The id "target" is declared in this file and not in Pin.
    Write("resources/Level.json", R"({"root": {"name": "Level", "children": [
        {"id": "target", "name": "Target"},
        {"template": "Prefabs/Pin", "overrides": {
            "Test.Probe": {"value": 10},
            "stick": {"Test.Probe": {"value": 20}},
            "stick/head": {"Test.Probe": {"value": 30, "other": {"ref": "target"}}}}},
        {"template": "Prefabs/Pin"}]}})");
    StartEngine();
    SceneObject* level = Assets::Current().Load<SceneObject>("Level");
    SceneObject& pin = Child(*level, 1);
    EXPECT_EQ(Value(pin), 10);
    EXPECT_EQ(Value(Child(pin, 0)), 20) << "the first child of that name";
    // The second "stick" keeps the template's 4, so an override changes one match and not all of
    // them.
    EXPECT_EQ(Value(Child(pin, 1)), 4);
    SceneObject& head = Child(Child(pin, 0), 0);
    EXPECT_EQ(Value(head), 30);
    EXPECT_EQ(head.GetComponent<Probe>()->other.Get(), &Child(*level, 0)) << "ids of the including file";

    // Made from the same template in the same file, so a change written into shared template data
    // would show up here.
    SceneObject& plain = Child(*level, 2);
    EXPECT_EQ(Value(Child(Child(plain, 0), 0)), 3) << "another instance keeps the template's values";
    SceneObject* tpl = Assets::Current().Load<SceneObject>("Prefabs/Pin");
    EXPECT_EQ(Value(Child(Child(*tpl, 0), 0)), 3) << "and so does the template";
}

TEST_F(Overrides, LayerMasksAreAuthoredByName) {
    struct Case {
        const char* value;
        // Bit n stands for layer n. Water is 8 and Death is 9, so both together give 256 + 512 =
        // 768.
        std::uint32_t bits;
    };
    const Case cases[] = {
        {R"(["Water", "Death"])", (1u << 8) | (1u << 9)},
        {R"("Water")", 1u << 8},
        {R"([])", 0},
        {"5", 5},
    };
    // A bare number is taken as the bits themselves, so 5 means layers 0 and 2, and an empty list
    // is a valid mask of 0.
    for (const auto& c : cases) {
        Write("resources/M.json", std::string(R"({"root": {"components": [{"type": "Test.Masked", "fields": {"mask": )") +
                                      c.value + "}}]}}");
        StartEngine();
        auto* m = Assets::Current().Load<SceneObject>("M")->GetComponent<Masked>();
        EXPECT_EQ(m->mask.value, c.bits) << c.value;
        // Contains takes a layer's index, not its bit, hence 8 here and a shift on the other side.
        EXPECT_EQ(m->mask.Contains(8), (c.bits & (1u << 8)) != 0) << c.value;
        engine_.reset();
    }
    StartEngine();
    // In code an unknown name adds no bit and the known ones still count, unlike in JSON, where it
    // fails the load.
    EXPECT_EQ(LayerMask::GetMask({"Death", "Nope"}).value, 1u << 9);
}

TEST_F(Overrides, BadPathsAndMasksFailNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        const char* fragment;
    };
    auto pin = [](const std::string& overrides) {
        return R"({"root": {"template": "Prefabs/Pin", "overrides": )" + overrides + "}}";
    };
    auto mask = [](const std::string& v) {
        return R"({"root": {"components": [{"type": "Test.Masked", "fields": {"mask": )" + v + "}}]}}";
    };
    // Paths are checked even when the override is empty, as "stick//head" shows: its empty segment
    // isn't skipped. A wrong name in a list is reported with its index, as mask[1], while a lone
    // string has none. Bits can't be negative, so -1 is out of range.
    const Case cases[] = {
        {pin(R"({"stick/tail": {"Test.Probe": {"value": 1}}})"),
         "Bad.json: root.overrides.stick/tail: a registered component type or the name path of a descendant"},
        {pin(R"({"stick//head": {}})"), "root.overrides.stick//head: a registered component type or the name path"},
        {pin(R"({"stick": {"Test.Nope": {}}})"), "root.overrides.stick.Test.Nope: a registered component type"},
        {pin(R"({"stick": {"Test.Masked": {}}})"), "root.overrides.stick.Test.Masked: a component that \"stick\" has"},
        {pin(R"({"stick": {"Test.Probe": {"valu": 1}}})"), "root.overrides.stick.Test.Probe.valu: a field of"},
        {pin(R"({"stick": 5})"), "root.overrides.stick: expected {\"<component type>\""},
        {mask(R"(["Water", "Lava"])"),
         "Bad.json: root.components[0].fields.mask[1]: a layer name of settings/Layers.json, not \"Lava\""},
        {mask(R"("")"), "root.components[0].fields.mask: a layer name of settings/Layers.json, not \"\""},
        {mask("true"), "root.components[0].fields.mask: expected a layer name, a list of layer names or the mask's bits"},
        {mask("-1"), "root.components[0].fields.mask: expected an integer in range"},
    };
    for (const auto& c : cases) {
        Write("resources/Bad.json", c.text);
        StartEngine();
        try {
            Assets::Current().Load<SceneObject>("Bad");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& e) {
            // An exception of another type isn't caught and fails the test, so bad input has to
            // surface as AssetError.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        engine_.reset();
    }
}
