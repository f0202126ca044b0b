/*
 * Tests how JSON template files become scene objects and data assets, and how live objects are
 * cloned. A test writes its files through the fixture, starts the engine, then loads by resource
 * path through Assets or Resources, or by address through LoadTemplateAsync. Loaded assets belong
 * to the engine and are cached there, so a later load gives the same object, and resetting the
 * engine starts over with an empty cache. Instantiate makes a separate copy of a template or live
 * subtree, in which references inside the subtree point into the copy.
 */
#include "CoreFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/TypeBuilder.h"

using namespace Platform;
using CoreTest::Probe;

namespace {

// Only the three members named in Describe can be set from a file. enabledRan is left out of it,
// so it can turn true only through OnEnable.
struct Tuning : DataAsset {
    int count = 3;
    float speed = 1.0f;
    std::vector<int> levels;
    bool enabledRan = false;
    static void Describe(TypeBuilder<Tuning>& t) {
        t.Field("count", &Tuning::count).Field("speed", &Tuning::speed).Field("levels", &Tuning::levels);
    }
    void OnEnable() override { enabledRan = true; }
};

struct Templates : CoreTest::CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        // Both fields of the root probe name the same id, "kid", but one resolves to the object
        // and the other to the probe on it, according to the field's type. The two probes refer to
        // each other, so the reader must resolve a reference to something that comes later in the
        // file.
        Write("resources/Prefabs/Pair.json", R"({"root": {"id": "root", "name": "Pair", "tag": "Player", "layer": "Water",
            "position": [1, 2], "rotation": 90, "scale": [2, 2],
            "components": [{"type": "Test.Probe", "id": "rootProbe",
                            "fields": {"value": 7, "other": {"ref": "kid"}, "peer": {"ref": "kid"}}}],
            "children": [{"id": "kid", "name": "Kid", "active": false,
                          "components": [{"type": "Test.Probe", "fields": {"peer": {"ref": "rootProbe"}}}]}]}})");
    }
};

}  // namespace

// The quoted name is what a file's "type" key has to say, as Tuning.json does below.
PLATFORM_REGISTER_TYPE(Tuning, "Test.Tuning")

TEST_F(Templates, InstantiateKeepsLocalPoseAndRemapsReferencesInsideTheCopy) {
    StartEngine();
    SceneObject* tpl = Assets::Current().Load<SceneObject>("Prefabs/Pair");
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder is moved off the origin so that local and world pose differ: a local x of 1 under
    // a parent at 10 gives a world x of 11.
    holder->GetTransform().SetLocalPosition({10, 0, 0});

    SceneObject* copy = Instantiate(*tpl, &holder->GetTransform());
    // The file gives only two numbers, so z takes its default: 0 for the position, 1 for the
    // scale.
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_NEAR(copy->GetTransform().Position().x, 11, 1e-5);
    EXPECT_NEAR(copy->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), Layers::NameToLayerOf("Water"));

    Probe* rootProbe = copy->GetComponent<Probe>();
    // A child that came out active turns into null here, so the one assertion checks the flag and
    // also guards the uses of kid below.
    SceneObject* kid = copy->GetTransform().GetChild(0)->GetSceneObject().IsActiveSelf()
                           ? nullptr
                           : &copy->GetTransform().GetChild(0)->GetSceneObject();
    ASSERT_NE(kid, nullptr) << "the child keeps its inactive flag";
    EXPECT_EQ(rootProbe->value, 7);
    EXPECT_EQ(rootProbe->other.Get(), kid);
    EXPECT_EQ(rootProbe->peer.Get(), kid->GetComponent<Probe>());
    EXPECT_EQ(kid->GetComponent<Probe>()->peer.Get(), rootProbe);
    // The template holds a child of the same name, so a reference left pointing into the template
    // is ruled out by address.
    EXPECT_NE(rootProbe->other.Get(), &tpl->GetTransform().GetChild(0)->GetSceneObject());
}

TEST_F(Templates, AReadGivesWhatEachIdNames) {
    StartEngine();
    nlohmann::json doc = nlohmann::json::parse(R"({"root": {"id": "top", "name": "Top",
        "components": [{"type": "Test.Probe", "id": "probe"}],
        "children": [{"template": "Prefabs/Pair", "id": "pair"}]}})");
    // The reader fills this map with the ids that the document itself declares.
    TemplateReader::IdMap ids;
    auto root = TemplateReader::ReadTemplate(doc, "ids.json", Assets::Current(), ids);
    // The three are top, probe and pair. Pair.json declares three more (root, rootProbe and kid),
    // which would make six if they leaked in.
    ASSERT_EQ(ids.size(), 3u) << "the instance's own ids stay its template's";
    EXPECT_EQ(ids.at("top").Get(), root.get());
    EXPECT_EQ(ids.at("probe").Get(), root->GetComponent<Probe>());
    // The id given on the instance node names the instance's root object, although the template
    // calls that object "root".
    EXPECT_EQ(ids.at("pair").Get(), root->Children().at(0).get());
}

TEST_F(Templates, CloningALiveSubtreeCopiesAuthoredFieldsAndResetsRunTimeState) {
    StartEngine();
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", &a->GetTransform());
    Probe* pa = a->AddComponent<Probe>();
    Probe* pb = b->AddComponent<Probe>();
    pa->value = 5;
    pa->peer = pb;          // inside the subtree: follows the copy
    pa->other = outside;    // outside: stays
    // Three frames bring the counter to 3, so the zero expected on the copy can be told from a
    // copied value.
    Step(3);
    ASSERT_EQ(pa->counter, 3);

    // Given a component, Instantiate clones the whole object that holds it, children included, and
    // returns the matching component of the copy.
    Probe* copy = Instantiate(*pa);
    EXPECT_NE(copy, pa);
    EXPECT_EQ(copy->value, 5);
    // No frame has run since the copy was made, so anything but 0 would have been carried over
    // from the original.
    EXPECT_EQ(copy->counter, 0);
    EXPECT_EQ(copy->peer.Get(), copy->GetSceneObject().GetTransform().GetChild(0)->GetSceneObject().GetComponent<Probe>());
    EXPECT_EQ(copy->other.Get(), outside);
}

TEST_F(Templates, DataAssetsLoadOnceByResourcePath) {
    Write("resources/Tuning.json", R"({"type": "Test.Tuning", "fields": {"count": 9, "levels": [0, 20, 40]}})");
    StartEngine();
    // The path is relative to the resources folder and leaves out the .json ending.
    Tuning* t = Resources::Load<Tuning>("Tuning");
    EXPECT_EQ(t->count, 9);
    EXPECT_EQ(t->speed, 1.0f) << "fields the file leaves out keep their defaults";
    EXPECT_EQ(t->levels, (std::vector<int>{0, 20, 40}));
    EXPECT_TRUE(t->enabledRan);
    // Both calls return one shared object, so a change made through either pointer is seen by
    // whoever loads the asset later.
    EXPECT_EQ(Resources::Load<Tuning>("Tuning"), t);
}

TEST_F(Templates, MalformedFilesFailWithTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        // The whole content of Bad.json. The fragment below only has to occur somewhere in the
        // error message.
        const char* text;
        const char* fragment;
    };
    // Each fragment holds the path to the faulty spot, such as root.components[0].fields.peer. The
    // "ghost" case names an id that does not exist, while "x2" exists but has no Probe, so the two
    // fail with different messages.
    const Case cases[] = {
        {"{not json", "Bad.json: not valid JSON"},
        {R"({"root": {"components": [{"type": "Nope"}]}})", "root.components[0].type: a registered component type"},
        {R"({"root": {"components": [{"type": "Test.Probe", "fields": {"valu": 1}}]}})",
         "root.components[0].fields.valu: a field of"},
        {R"({"root": {"components": [{"type": "Test.Probe", "fields": {"value": "seven"}}]}})",
         "root.components[0].fields.value: expected an integer"},
        {R"({"root": {"components": [{"type": "Test.Probe", "fields": {"peer": {"ref": "ghost"}}}]}})",
         "root.components[0].fields.peer: expected the id of an object of this file"},
        {R"({"root": {"id": "x", "components": [{"type": "Test.Probe", "fields": {"peer": {"ref": "x2"}}}],
             "children": [{"id": "x2"}]}})",
         "root.components[0].fields.peer: expected a reference to"},
        {R"({"root": {"layer": "Lava"}})", "root.layer: a layer name"},
        {R"({"root": {"position": [1]}})", "root.position: expected [x, y] or [x, y, z]"},
        {R"({"root": {"colour": 1}})", "root.colour: a key of an object node"},
        {R"({"root": {"template": "Prefabs/Missing"}})", "root.template: resource \"Prefabs/Missing\" not found"},
    };
    // Every case reuses the same file name, so each gets its own engine, dropped at the end of the
    // round.
    for (const auto& c : cases) {
        Write("resources/Bad.json", c.text);
        StartEngine();
        try {
            Assets::Current().Load<SceneObject>("Bad");
            // Reached only if the load did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        engine_.reset();
    }
    // The last round of the loop left no engine behind.
    StartEngine();
    EXPECT_THROW(Assets::Current().Load<SceneObject>("Nothing/Here"), AssetError);
    EXPECT_THROW(Assets::Current().Load<SceneObject>("../../etc/passwd"), AssetError);
}

namespace {
struct Loader : Component {
    std::vector<std::string> got;
    // The address is taken by value so that it is kept in the coroutine's frame. A reference to
    // the caller's temporary string would dangle once the routine suspends.
    Routine Load(std::string address) {
        try {
            // A failed load comes out of the co_await as an AssetError, so the same try block
            // covers a missing file.
            Ref<SceneObject> t = co_await Assets::Current().LoadTemplateAsync(address);
            // The frame number is read after the await, so it tells when the load completed, not
            // when it was asked for.
            got.push_back(std::to_string(Time::FrameCount()) + ":" + t->Name());
        } catch (const AssetError& e) {
            got.push_back(std::to_string(Time::FrameCount()) + ":error");
        }
    }
};
}  // namespace

TEST_F(Templates, AsyncLoadsByAddressCompleteOnTheNextFrameThenInlineFromTheCache) {
    Write("addressables/level_7.json", R"({"root": {"name": "Level7"}})");
    StartEngine();
    Loader* l = SceneObject::Create("L")->AddComponent<Loader>();
    l->StartRoutine(l->Load("level_7"));
    // No file is written for level_8, so this one takes the error path.
    l->StartRoutine(l->Load("level_8"));
    // Starting the routines runs them only as far as the await.
    EXPECT_TRUE(l->got.empty());
    Step();
    EXPECT_EQ(l->got, (std::vector<std::string>{"1:Level7", "1:error"}));
    EXPECT_TRUE(engine_->GetAssets().IsLoaded("level_7"));
    l->StartRoutine(l->Load("level_7"));
    // No Step lies between the start and this check, and the frame number is still 1.
    EXPECT_EQ(l->got.back(), "1:Level7") << "a cached load continues inline";

    CancellationTokenSource cts;
    Write("addressables/level_9.json", R"({"root": {"name": "Level9"}})");
    Task<Ref<SceneObject>> t = engine_->GetAssets().LoadTemplateAsync("level_9", cts.Token());
    cts.Cancel();
    // The task counts as cancelled at once, before a frame has run.
    EXPECT_TRUE(t.IsCanceled());
    Step();
    EXPECT_TRUE(engine_->GetAssets().IsLoaded("level_9")) << "the load itself still completes";
}

TEST_F(Templates, LoadedAssetsAreListedInOneOrderAndDestroyedOnesLeaveTheList) {
    Write("resources/Tuning.json", R"({"type": "Test.Tuning", "fields": {"count": 1}})");
    Write("addressables/level_1.json", R"({"root": {"name": "Level1"}})");
    StartEngine();
    // Collects the names afresh on each call, so it can be compared before and after a change.
    auto listed = [&] {
        std::vector<std::string> names;
        engine_->GetAssets().ForEachLoaded([&](Object& o) { names.push_back(o.Name()); });
        return names;
    };
    EXPECT_TRUE(listed().empty());
    // Loaded in the order Tuning, Pair, level_1, which differs from the order expected below, so
    // listing by load order would fail.
    Resources::Load<Tuning>("Tuning");
    SceneObject* pair = Assets::Current().Load<SceneObject>("Prefabs/Pair");
    engine_->GetAssets().LoadTemplateAsync("level_1");
    Step();
    // Resources by path ("Prefabs/Pair" before "Tuning"), then templates by address.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pair", "Tuning", "Level1"}));
    engine_->DestroyImmediate(pair, true);
    // No Step is needed: the destroyed asset is gone from the list right away.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Tuning", "Level1"}));
}
