// Lava and water quench each other, poison drifts and turns, frozen liquid melts or vanishes.
#include <cmath>

#include "game/level/FireLiquid.h"
#include "game/level/PoisonLiquid.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTests {
namespace {

// Adds to the level fixture a way to build objects from inline JSON, which the lava tests use to
// put a particle under a FireHandles component that lists it. Each test then steps frames itself,
// or calls a contact handler directly, and reads the outcome from active flags, sounds and
// directions.
class Liquids : public LevelTest {
public:
    // Parses the text as a template, resolves its asset references through the engine, and returns
    // the root of a fresh instance. Malformed JSON throws out of the test.
    Platform::SceneObject& FromJson(const std::string& text) {
        auto tmpl = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(text), "test.json", engine->GetAssets());
        kept.push_back(tmpl);
        return *Platform::Instantiate(*tmpl);
    }
    // Shares ownership of each template read, so none is released when FromJson returns; they go
    // with the fixture object.
    std::vector<std::shared_ptr<Platform::SceneObject>> kept;
};

TEST_F(Liquids, LavaAndWaterVanishOneTenthOfASecondAfterTheyTouch) {
    // The floor's top is at -0.3 + 0.1 = -0.2, just under the lava's region, so the particle has
    // something to rest on while the water falls to it.
    auto& pool = FromJson(R"({"root": {"name": "Pool", "components": [
        {"type": "Quellbrook.Unit.FireHandles", "fields": {"collects": {"refs": "lava"}}}],
        "children": [{"fill": {"id": "lava", "template": "Prefabs/Liquid/Lava", "region": [[-0.13, -0.13], [0.13, -0.13], [0.13, 0.13], [-0.13, 0.13]], "spacing": 0.25, "count": 1}},
                     {"name": "Floor", "position": [0, -0.3], "components": [{"type": "Platform.BoxCollider2D", "fields": {"size": [2, 0.2]}}]}]}})");
    auto& water = Place("Prefabs/Liquid/Water", {0.0f, 0.6f, 0.0f});
    // Child 0 is the lava only because the fill comes before the floor in the JSON; swapping the
    // two would make the test watch the floor.
    Platform::SceneObject* lava = &pool.GetTransform().GetChild(0)->GetSceneObject();
    int touched = -1;
    // The sound marks the touch. After 120 frames without it, touched stays -1 and the assertion
    // below ends the test.
    for (int f = 1; f <= 120 && touched < 0; ++f) {
        driver->Step();
        if (Heard("WaterLava") > 0) touched = f;
    }
    ASSERT_GT(touched, 0);
    const double touchedAt = engine->Elapsed();
    int frames = 0;
    // Checking the water before each step means it may not vanish in an earlier frame than the
    // lava; the check after the loop wants it gone by the same frame. The limit of 60 keeps a lava
    // that never vanishes from hanging the test.
    while (lava->IsActiveSelf() && frames < 60) {
        EXPECT_TRUE(water.IsActiveSelf());
        driver->Step();
        ++frames;
    }
    EXPECT_FALSE(water.IsActiveSelf());
    // The first frame at least 0.1 s after the touch, the wait counted on the routine clock.
    EXPECT_GE(engine->Elapsed() - touchedAt, 0.1 - 1e-6);
    // Taking one frame off gives the time at the step before, which must still fall short of the
    // delay. Six frames pass: 0.1 s reached, 0.083 s the step before. Five fail the lower bound,
    // eight fail this one.
    EXPECT_LT(engine->Elapsed() - touchedAt - 1.0 / 60.0, 0.1) << frames << " frames";
    EXPECT_EQ(Heard("WaterLava"), 1);
}

// Contacts handed to a lava particle directly, in the order the case gives.
TEST_F(Liquids, LavaEvaporatesOnWaterWhateverItTouchedFirstButNeverOnTheFish) {
    struct Case {
        const char* what;
        // Whether a FireHandles component lists the lava in its collects.
        bool registered;
        std::vector<const char*> touches;
        bool evaporates;
        int waterSounds, lavaSounds;
    };
    const Case cases[] = {
        {"a pin, then water", true, {"Stick", "Water"}, true, 1, 0},
        {"water twice", true, {"Water", "Water"}, true, 1, 0},
        {"the fish twice", true, {"Player", "Player"}, false, 0, 2},
        {"water, but no body registered it", false, {"Water"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one engine and one sound log, so sounds from the case before must not
        // count in this one.
        heard.clear();
        Platform::SceneObject* lava = nullptr;
        if (c.registered) {
            auto& pool = FromJson(R"({"root": {"name": "Pool", "components": [
                {"type": "Quellbrook.Unit.FireHandles", "fields": {"collects": [{"ref": "lava"}]}}],
                "children": [{"id": "lava", "template": "Prefabs/Liquid/Lava", "name": "Lava"}]}})");
            lava = &pool.GetTransform().GetChild(0)->GetSceneObject();
        } else {
            lava = &Place("Prefabs/Liquid/Lava", {20.0f, 0.0f, 0.0f});
        }
        // Static bodies keep the lava from falling while contacts are fed to it by hand.
        for (auto* b : lava->GetComponentsInChildren<Platform::Rigidbody2D>(true)) b->SetBodyType(Platform::BodyType2D::Static);
        auto* water = Platform::SceneObject::Create("Water drop");
        water->SetTag("Water");
        driver->Step();
        auto* fire = lava->GetComponent<Quellbrook::Unit::FireLiquid>();
        ASSERT_EQ(fire->IsRegistered(), c.registered);
        for (const char* tag : c.touches) {
            Platform::ContactSide2D self, them;
            // Only water comes with an object; the pin and the fish reach the handler as a tag
            // with a null object.
            them.object = std::string(tag) == "Water" ? water : nullptr;
            them.tag = tag;
            fire->OnCollisionEnter2D(Platform::Collision2D(self, them));
            driver->Step();
        }
        // Half a second, well beyond the tenth that evaporation takes, so a particle still active
        // here is staying.
        driver->Step(30);
        EXPECT_EQ(!lava->IsActiveSelf(), c.evaporates);
        EXPECT_EQ(!water->IsActiveSelf(), c.evaporates) << "the water goes with the lava";
        EXPECT_EQ(Heard("WaterLava"), c.waterSounds);
        EXPECT_EQ(Heard("LavaCollision"), c.lavaSounds);
        if (c.lavaSounds > 0) EXPECT_TRUE(lava->GetTransform().Find("steam")->GetSceneObject().IsActiveSelf()) << "its effect shows";
        // Switches off the pool with its lava, or the lava alone when it has no parent, before the
        // next case builds its own.
        lava->GetTransform().Root()->GetSceneObject().SetActive(false);
    }
}

TEST_F(Liquids, PoisonDriftsUpThenTurnsByWholeDegreesOnASeededClock) {
    auto& drop = Place("Prefabs/Liquid/Poison");
    auto* poison = drop.GetComponent<PoisonLiquid>();
    auto* body = drop.GetComponent<Platform::Rigidbody2D>();
    for (int f = 1; f <= 60; ++f) {
        driver->Step();
        ASSERT_EQ(poison->Direction().y, 1.0f) << "frame " << f;
    }
    EXPECT_NEAR(body->Velocity().y, 50.0f / 60.0f, 1e-5f);
    std::vector<int> turns;
    std::vector<Platform::Vector2> directions;
    Platform::Vector2 last = poison->Direction();
    // Runs to frame 424, which takes in turns at 61, 182, 303 and 424. A turn that drew the same
    // direction again would go unrecorded and show as a gap of 242.
    for (int f = 61; f <= 61 + 3 * 121; ++f) {
        driver->Step();
        if (poison->Direction().x != last.x || poison->Direction().y != last.y) {
            turns.push_back(f);
            last = poison->Direction();
            directions.push_back(last);
            // Measures the angle counter-clockwise from straight up: (0, 1) gives 0 and (-1, 0)
            // gives 90.
            const double degrees = std::atan2(-last.x, last.y) * 180.0 / 3.14159265358979323846;
            EXPECT_NEAR(degrees, std::round(degrees), 1e-3) << "whole degrees";
        }
    }
    EXPECT_EQ(turns.front(), 61);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], 121);

    // The same seed turns a new drop the same way.
    drop.SetActive(false);
    // The generator is shared, so it is reseeded after the old drop is switched off and before the
    // new one is placed; a draw in between would shift the sequence.
    Velmo::Common::Rand::ThreadSafe().Reinitialise(1234);
    auto* again = Place("Prefabs/Liquid/Poison").GetComponent<PoisonLiquid>();
    std::vector<Platform::Vector2> repeated;
    last = again->Direction();
    for (int f = 1; f <= 61 + 3 * 121; ++f) {
        driver->Step();
        if (again->Direction().x != last.x || again->Direction().y != last.y) {
            last = again->Direction();
            repeated.push_back(last);
        }
    }
    ASSERT_EQ(repeated.size(), directions.size());
    for (size_t i = 0; i < directions.size(); ++i) {
        EXPECT_EQ(repeated[i].x, directions[i].x);
        EXPECT_EQ(repeated[i].y, directions[i].y);
    }
}

TEST_F(Liquids, PoisonSwallowsWaterAndLavaThatEnterItsSensorAndStays) {
    auto& drop = Place("Prefabs/Liquid/Poison");
    auto* poison = drop.GetComponent<PoisonLiquid>();
    driver->Step();
    ASSERT_NE(drop.GetTransform().Find("bubble"), nullptr);
    Platform::SceneObject* bubble = &drop.GetTransform().Find("bubble")->GetSceneObject();
    EXPECT_FALSE(bubble->IsActiveSelf());
    struct Case {
        const char* tag;
        bool swallowed;
    };
    for (Case c : {Case{"Stick", false}, Case{"Player", false}, Case{"Water", true}, Case{"Fire", true}}) {
        SCOPED_TRACE(c.tag);
        auto* other = Platform::SceneObject::Create(std::string("particle ") + c.tag);
        other->SetTag(c.tag);
        Platform::ContactSide2D self, them;
        them.object = other;
        them.tag = c.tag;
        // No frame is stepped after this call, so the swallowing and the bubble must both happen
        // inside the handler.
        poison->OnTriggerEnter2D(Platform::Collision2D(self, them));
        EXPECT_EQ(!other->IsActiveSelf(), c.swallowed);
        EXPECT_EQ(bubble->IsActiveSelf(), c.swallowed) << "its effect shows on a swallow";
        // Hidden again so that the next case sees its own effect and not this one's.
        bubble->SetActive(false);
        EXPECT_TRUE(drop.IsActiveSelf());
    }
}

TEST_F(Liquids, WaterMeltsFrozenLiquidAndLavaRemovesIt) {
    for (const std::string liquid : {"Prefabs/Liquid/Water", "Prefabs/Liquid/Lava"}) {
        SCOPED_TRACE(liquid);
        const bool water = liquid.find("Water") != std::string::npos;
        // Both rounds share a scene, so the second ice stands 10 units away from the first round's
        // liquid.
        auto& ice = Place("Prefabs/Liquid/Ice", {water ? 0.0f : 10.0f, 0.0f, 0.0f});
        // Held still, the ice is there for the liquid to fall onto from half a unit above.
        ice.GetComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::BodyType2D::Static);
        Platform::Vector3 p = ice.GetTransform().Position();
        Place(liquid, {p.x, p.y + 0.5f, 0.0f});
        driver->Step(60);
        auto* iceLook = ice.GetTransform().Find("ice");
        auto* waterLook = ice.GetTransform().Find("water");
        EXPECT_FALSE(iceLook->GetSceneObject().IsActiveSelf());
        // Water swaps the ice look for the water look. Lava leaves neither showing, yet the object
        // itself stays active in both rounds, so removal here means hidden looks.
        EXPECT_EQ(waterLook->GetSceneObject().IsActiveSelf(), water);
        EXPECT_TRUE(ice.IsActiveSelf());
    }
}

}  // namespace
}  // namespace LevelTests
