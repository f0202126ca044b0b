/*
 * Checks that wrong physics data is refused with an error that names the file and the part at
 * fault. Object templates are put together as text, parsed in memory and handed to TemplateReader
 * with the fixture's engine supplying the assets. Collision tables are written to a real file,
 * because CollisionMatrix loads from a path and needs the layer names loaded before it. The
 * remaining tests look at a broken table through a running world, which reports it and carries on,
 * and at the game's own layer file.
 */
#include <fstream>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateReader.h"

namespace PhysicsTests {
namespace {

TEST_F(PhysicsTest, BadAuthoredPhysicsFailsAtLoadNamingTheObject) {
    struct Case {
        const char* name;
        const char* components;  // of the object "Piece" under "Level"
        // Fragments that must each appear in the error, in any order.
        std::vector<std::string> mentions;
    };
    // The second polygon has three points but two distinct ones, as the last repeats the one
    // before. In the crossing polygon, the side from (2, 0) to (0, 1) meets the side from (0, 0)
    // to (2, 2) where x and y are both 2/3. The joint case refers to "plain", an object that
    // exists but has no body.
    std::vector<Case> cases = {
        {"circle of radius 0", R"([{"type": "Platform.CircleCollider2D", "fields": {"radius": 0}}])",
         {"Level/Piece", "radius"}},
        {"polygon with two distinct points",
         R"([{"type": "Platform.PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [1, 0]]}}])",
         {"Level/Piece", "at least 3 distinct points"}},
        {"polygon crossing itself",
         R"([{"type": "Platform.PolygonCollider2D", "fields": {"points": [[0, 0], [2, 2], [2, 0], [0, 1]]}}])",
         {"Level/Piece", "crosses itself"}},
        {"edge with one point", R"([{"type": "Platform.EdgeCollider2D", "fields": {"points": [[0, 0]]}}])",
         {"Level/Piece", "at least 2 distinct points"}},
        {"box of no height", R"([{"type": "Platform.BoxCollider2D", "fields": {"size": [1, 0]}}])", {"Level/Piece", "height"}},
        {"capsule of no width", R"([{"type": "Platform.CapsuleCollider2D", "fields": {"size": [0, 1]}}])",
         {"Level/Piece", "width"}},
        {"joint on an object without a body", R"([{"type": "Platform.FixedJoint2D"}])", {"Level/Piece", "needs a body"}},
        {"hinge limits upside down",
         R"([{"type": "Platform.Rigidbody2D"},
             {"type": "Platform.HingeJoint2D", "fields": {"useLimits": true, "lowerAngle": 30, "upperAngle": -30}}])",
         {"Level/Piece", "lowerAngle is above its upperAngle"}},
        {"joint connected to an object without a body",
         R"([{"type": "Platform.Rigidbody2D"},
             {"type": "Platform.HingeJoint2D", "fields": {"connectedBody": {"ref": "plain"}}}])",
         {"connectedBody", "Rigidbody2D", "plain"}},
        {"body of mass 0", R"([{"type": "Platform.Rigidbody2D", "fields": {"mass": 0}}])", {"Level/Piece", "mass"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The components go in as raw JSON. The tail then closes the piece, the list of children,
        // the root and the document.
        std::string text = std::string(R"({"root": {"name": "Level", "children": [
            {"id": "plain", "name": "Plain"},
            {"name": "Piece", "components": )") + c.components + "}]}}";
        nlohmann::json doc = nlohmann::json::parse(text);
        try {
            // The document is already parsed, so "level.json" is only the name that the error has
            // to repeat.
            TemplateReader::ReadTemplate(doc, "level.json", engine_->GetAssets());
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("level.json"), std::string::npos) << what;
            for (const auto& m : c.mentions) EXPECT_NE(what.find(m), std::string::npos) << what;
        }
    }
}

TEST_F(PhysicsTest, ABadBodyValueGivesTheSameErrorThroughItsSetterAndAtLoad) {
    struct Case {
        const char* field;
        std::function<void(Rigidbody2D&)> set;
        const char* json;  // the same value as authored data; null where JSON cannot hold it
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The field is both the key in the JSON and the parameter name carried by the setter's
    // exception, so the two must be spelt alike.
    const std::vector<Case> cases = {
        {"mass", [](Rigidbody2D& b) { b.SetMass(0); }, R"({"mass": 0})"},
        {"mass", [](Rigidbody2D& b) { b.SetMass(-2); }, R"({"mass": -2})"},
        {"linearDamping", [](Rigidbody2D& b) { b.SetLinearDamping(-1); }, R"({"linearDamping": -1})"},
        {"angularDamping", [](Rigidbody2D& b) { b.SetAngularDamping(-0.5f); }, R"({"angularDamping": -0.5})"},
        {"bodyType", [](Rigidbody2D& b) { b.SetBodyType(static_cast<BodyType2D>(3)); }, R"({"bodyType": 3})"},
        {"gravityScale", [nan](Rigidbody2D& b) { b.SetGravityScale(nan); }, nullptr},
        {"gravityScale", [inf](Rigidbody2D& b) { b.SetGravityScale(inf); }, nullptr},
        {"linearDamping", [nan](Rigidbody2D& b) { b.SetLinearDamping(nan); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.json ? std::string(" ") + c.json : std::string(" (set only)")));
        SceneObject* o = SceneObject::Create("Body");
        auto* body = o->AddComponent<Rigidbody2D>();
        const float massBefore = body->Mass(), dampingBefore = body->LinearDamping();
        // Holds the setter's message, which the second half of the loop expects to find again in
        // the load error.
        std::string setError;
        try {
            c.set(*body);
            ADD_FAILURE() << "the setter took it";
        } catch (const ArgumentOutOfRangeError& e) {
            setError = e.what();
            EXPECT_EQ(e.ParamName(), c.field);
        }
        // Refused values leave the body as it was.
        EXPECT_EQ(body->Mass(), massBefore);
        // A NaN that had been let in would fail this comparison as well, since NaN equals nothing.
        EXPECT_EQ(body->LinearDamping(), dampingBefore);
        // Dynamic is the type a new body starts with, so the refused value 3 has changed nothing.
        EXPECT_EQ(body->BodyType(), BodyType2D::Dynamic);
        // NaN and infinity have no JSON form, so these cases end with the setter.
        if (c.json == nullptr) continue;
        std::string text = std::string(R"({"root": {"name": "Level", "components": [{"type": "Platform.Rigidbody2D", "fields": )") +
                           c.json + "}]}}";
        try {
            TemplateReader::ReadTemplate(nlohmann::json::parse(text), "level.json", engine_->GetAssets());
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            // The whole text is compared: the load error is the setter's message behind the file
            // and object names. Rewording one path without the other breaks this.
            EXPECT_EQ(std::string(e.what()), "level.json: object 'Level': " + setError);
        }
    }
}

TEST(CollisionMatrixTest, RowsAreReadSymmetrically) {
    auto dir = std::filesystem::temp_directory_path() / "quellbrook_collision_matrix";
    std::filesystem::create_directories(dir);
    Layers layers;
    layers.SetName(4, "Water");
    layers.SetName(8, "Fire");
    struct Case {
        const char* name;
        const char* json;
        // Two layers and whether they should collide. Left empty in the cases that expect an
        // error.
        std::vector<std::tuple<int, int, bool>> expect;
        const char* error;  // fragment of the error, or null
    };
    // A pair collides unless one of its layers has a row that leaves the other out; a layer
    // without a row leaves nothing out. Where the rows disagree, Water lists Fire but Fire lists
    // only Default, so 4 and 8 do not collide, while 8 and 0 do. Layer 0 is Default, and 31 has no
    // name here.
    std::vector<Case> cases = {
        {"no table: everything collides", R"({"layers": {}})", {{0, 4, true}, {8, 8, true}, {31, 0, true}}, nullptr},
        {"a row excludes both ways", R"({"layers": {}, "collisionMatrix": {"Water": ["Water"]}})",
         {{4, 4, true}, {4, 0, false}, {0, 4, false}, {8, 4, false}, {0, 8, true}}, nullptr},
        {"rows that disagree: the pair does not collide",
         R"({"layers": {}, "collisionMatrix": {"Water": ["Fire", "Water"], "Fire": ["Default"]}})",
         {{4, 8, false}, {8, 4, false}, {8, 0, true}, {4, 4, true}}, nullptr},
        {"an empty row collides with nothing", R"({"layers": {}, "collisionMatrix": {"Fire": []}})",
         {{8, 8, false}, {8, 0, false}, {4, 0, true}}, nullptr},
        {"unknown row", R"({"layers": {}, "collisionMatrix": {"Lava": []}})", {}, "collisionMatrix.Lava"},
        {"unknown entry", R"({"layers": {}, "collisionMatrix": {"Fire": ["Lava"]}})", {}, "collisionMatrix.Fire[0]"},
        {"not a list", R"({"layers": {}, "collisionMatrix": {"Fire": "Water"}})", {}, "collisionMatrix.Fire"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so it is closed and its text written out by the end of this
        // statement, before the file is read. Each case overwrites the last.
        std::ofstream(dir / "Layers.json") << c.json;
        // A new matrix for each case, so no rows carry over.
        CollisionMatrix m;
        if (c.error) {
            try {
                m.LoadFrom(dir / "Layers.json", layers);
                ADD_FAILURE() << "loaded";
            } catch (const AssetError& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            continue;
        }
        m.LoadFrom(dir / "Layers.json", layers);
        for (auto [a, b, collide] : c.expect) EXPECT_EQ(m.ShouldCollide(a, b), collide) << a << " " << b;
    }
    std::filesystem::remove_all(dir);
}

// Replaces the fixture's layer file with one whose matrix has a row for Lava, a name that no layer
// bears.
class BrokenMatrixTest : public PhysicsTest {
protected:
    std::string LayersJson() const override { return R"({"layers": {"4": "Water"}, "collisionMatrix": {"Lava": []}})"; }
};

TEST_F(BrokenMatrixTest, AMalformedMatrixIsReportedAndEverythingCollides) {
    // Starts after the fixture is set up and still catches the error, because the matrix is read
    // when the world is first used.
    LogRecorder log;
    // A failed load does not stop the world: it falls back to letting Water and Default collide.
    EXPECT_TRUE(World().GetLayerCollision(4, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "collisionMatrix.Lava"));
}

TEST(LayersFileTest, TheGamesLayerFileHasASymmetricMatrix) {
    Layers layers;
    std::filesystem::path file = std::filesystem::path(QUELLBROOK_ASSETS_DIR) / "settings" / "Layers.json";
    // The names come first, as the matrix rows are given by layer name and are looked up in them.
    layers.LoadFrom(file);
    CollisionMatrix m;
    m.LoadFrom(file, layers);
    // Covers all 32 layers, named or not, and compares each pair in both orders.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) EXPECT_EQ(m.ShouldCollide(a, b), m.ShouldCollide(b, a));
}

}  // namespace
}  // namespace PhysicsTests
