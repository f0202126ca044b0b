// Authored data as a hostile player or a broken disk would leave it: trees nested past the
// limit, poses beyond float range, names too long for the file system. Each gives one
// AssetError naming the file and what is wrong, and nothing crashes.
#include "CoreFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/Instantiate.h"

using namespace Platform;

namespace {

// Adds a generator for deep trees and a loader that turns an AssetError into text.
struct Hostile : CoreTest::CoreFixture {
    // An object node nested `depth` levels deep ("children" of "children" ...).
    static std::string Nested(int depth) {
        // Built with loops, so a depth of 20000 costs no stack here. Depth 1 gives the leaf alone
        // and depth 3 gives two wrappers around it.
        std::string s;
        for (int i = 1; i < depth; ++i) s += R"({"name": "n", "children": [)";
        s += R"({"name": "leaf"})";
        for (int i = 1; i < depth; ++i) s += "]}";
        return s;
    }
    // Needs a started engine, since it goes through Assets::Current(). Only AssetError is caught;
    // another exception type escapes and fails the test. The "(no error)" text makes the callers'
    // searches fail with a readable message.
    std::string LoadError(const std::string& resource) {
        try {
            Assets::Current().Load<SceneObject>(resource);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

int Height(SceneObject& o) { return Instantiation::Height(o); }

}  // namespace

TEST_F(Hostile, TreesNestUpToTheLimitAndNoDeeper) {
    // The two files sit on either side of the limit, one level apart, so an off-by-one in the
    // reader shows up in one of them.
    Write("resources/AtLimit.json", R"({"root": )" + Nested(MaxTreeDepth) + "}");
    Write("resources/PastLimit.json", R"({"root": )" + Nested(MaxTreeDepth + 1) + "}");
    // Deep enough to have overflowed the stack when the reader recursed without a limit.
    Write("scenes/Abyss.json", R"({"objects": [)" + Nested(20000) + "]}");
    StartEngine();
    auto* atLimit = Assets::Current().Load<SceneObject>("AtLimit");
    ASSERT_NE(atLimit, nullptr);
    // Height counts levels and not links: a lone object has height 1, which is why it equals the
    // depth passed to Nested.
    EXPECT_EQ(Height(*atLimit), MaxTreeDepth);
    SceneObject* copy = Instantiate(*atLimit);
    EXPECT_EQ(Height(*copy), MaxTreeDepth);

    const std::string past = LoadError("PastLimit");
    EXPECT_NE(past.find("PastLimit.json: root.children[0]"), std::string::npos) << past;
    // The number is written out in this text, so it has to change together with MaxTreeDepth.
    EXPECT_NE(past.find("nested at most 256 levels"), std::string::npos) << past;

    LogRecorder log;
    // A scene that cannot be read gives false and a log entry, whereas loading an asset throws.
    EXPECT_FALSE(engine_->LoadSceneNow("Abyss"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Abyss.json: objects[0].children[0]")) << log.Messages(LogLevel::Error)[0];
}

TEST_F(Hostile, ATemplatePlacedDeepCountsItsOwnLevels) {
    // 200 levels of its own, placed 100 levels down: 299 in all.
    Write("resources/Tall.json", R"({"root": )" + Nested(200) + "}");
    std::string outer = Nested(100);
    // 16 is the length of the leaf's text. The template takes the leaf's place instead of hanging
    // below it, so 99 outer levels plus 200 make 299. Each file alone is within the limit, so only
    // the sum can fail.
    outer.replace(outer.find(R"({"name": "leaf"})"), 16, R"({"template": "Tall"})");
    Write("resources/Stacked.json", R"({"root": )" + outer + "}");
    StartEngine();
    const std::string error = LoadError("Stacked");
    EXPECT_NE(error.find("Stacked.json"), std::string::npos) << error;
    EXPECT_NE(error.find(".template: a template whose objects"), std::string::npos) << error;
}

TEST_F(Hostile, CopiesOfTreesBuiltDeeperAtRunTimeAreRefused) {
    StartEngine();
    SceneObject* top = SceneObject::Create("top");
    SceneObject* o = top;
    // Adds MaxTreeDepth + 4 objects below top. Building such a tree by hand is allowed; the
    // refusal comes from Instantiate.
    for (int i = 1; i < MaxTreeDepth + 5; ++i) o = SceneObject::Create("n", &o->GetTransform());
    EXPECT_THROW(Instantiate(*top), InvalidOperationError);
    // A frame must still run normally after the refused copy.
    Step();
}

TEST_F(Hostile, PosesBeyondFloatRangeAreRefusedAtLoadNamingTheObject) {
    struct Case {
        const char* node;
        const char* fragment;
    };
    // These numbers are finite as doubles but not as floats, whose largest value is about 3.4e38,
    // so 1e39 is already too much. Both the single-number and the array forms are covered, and the
    // last row must name the child and not its parent.
    const Case cases[] = {
        {R"({"name": "Far", "position": [1e300, 0]})", "root.position: a finite position for the object 'Far'"},
        {R"({"name": "Spun", "rotation": 1e300})", "root.rotation: a finite rotation for the object 'Spun'"},
        {R"({"name": "Tilted", "rotation": [0, 1e39, 0]})", "root.rotation: a finite rotation for the object 'Tilted'"},
        {R"({"name": "Huge", "scale": 1e300})", "root.scale: a finite scale for the object 'Huge'"},
        {R"({"name": "Wide", "scale": [1, -1e39]})", "root.scale: a finite scale for the object 'Wide'"},
        {R"({"name": "P", "children": [{"name": "Kid", "position": [0, 0, -1e40]}]})",
         "root.children[0].position: a finite position for the object 'Kid'"},
    };
    for (const auto& c : cases) {
        Write("resources/Pose.json", std::string(R"({"root": )") + c.node + "}");
        // The cases reuse one file name with different contents, so each gets a new engine and no
        // earlier result can be handed back.
        StartEngine();
        const std::string error = LoadError("Pose");
        EXPECT_NE(error.find("Pose.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        engine_.reset();
    }
}

TEST_F(Hostile, PoseSettersRefuseNaNAndInfinity) {
    StartEngine();
    Transform& t = SceneObject::Create("o")->GetTransform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Returns the parameter name of the error, or a marker text if the setter accepted the value.
    auto param = [](auto&& f) {
        try {
            f();
        } catch (const ArgumentError& e) {
            return e.ParamName();
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(param([&] { t.SetLocalPosition({nan, 0, 0}); }), "position");
    EXPECT_EQ(param([&] { t.SetPosition({0, inf, 0}); }), "position");
    EXPECT_EQ(param([&] { t.SetLocalRotation({0, 0, nan, 1}); }), "rotation");
    // Euler angles are reported under the same name as the quaternion form.
    EXPECT_EQ(param([&] { t.SetLocalEulerAngles({0, 0, inf}); }), "rotation");
    EXPECT_EQ(param([&] { t.SetLocalScale({1, -inf, 1}); }), "scale");
    // The refused calls must leave nothing behind: position and scale still hold their defaults.
    EXPECT_EQ(t.LocalPosition(), Vector3());
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(Hostile, OverLongAndOddPathsGiveTheEnginesErrorNotTheFileSystems) {
    StartEngine();
    // An over-long path, an over-long folder and an over-long last part, followed by a climb out
    // of the root, an absolute path, an empty segment and a line break.
    const std::string cases[] = {std::string(5000, 'a'), std::string(300, 'b') + "/c", "a/" + std::string(250, 'x'),
                                 "../up", "/etc/passwd", "a//b", "bad\nline"};
    for (const auto& path : cases) {
        try {
            Assets::Current().Load<SceneObject>(path);
            ADD_FAILURE() << "no error for " << path.substr(0, 40);
        } catch (const AssetError& e) {
            EXPECT_LT(std::string(e.what()).size(), 400u) << "the message shows only the start of the path";
        }
    }
    // Thrown by the call itself and not put off until the end of the frame, when a scene load
    // would take place.
    EXPECT_THROW(engine_->LoadScene(std::string(2000, 's')), AssetError);
}
