// The level items on small scenes: the rock's crush, bombs and their switch, ports, the ice
// block and the ice platform, the moving platform and the particle burst; the checker's rules.
#include <cmath>

#include "game/level/BombItem.h"
#include "game/level/Enemy.h"
#include "game/level/IceItem.h"
#include "game/level/LevelChecker.h"
#include "game/level/ParticleEffect.h"
#include "game/level/Player.h"
#include "game/level/Port.h"
#include "game/level/RockItem.h"
#include "platform/core/Errors.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/level/ItemFixture.h"

namespace LevelTests {
namespace {

using Quellbrook::EUnitState;
using Quellbrook::Unit::Enemy;
using Quellbrook::Unit::Player;

// Builds the JSON of one scene node placed from a template. The name doubles as the id, so another
// node can point at it, as the switch does with {"ref": "Bomb"}. The extra text is pasted in just
// before the closing brace, so it must start with a comma and hold complete fields, or the
// document no longer parses.
std::string At(const std::string& templ, const std::string& name, float x, float y, const std::string& extra = "") {
    return R"({"template": ")" + templ + R"(", "name": ")" + name + R"(", "id": ")" + name + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + "]" + extra + "}";
}

// The rock is always 0.6 to the side and its radius is 2. Even the highest case, 1.2 above, is
// only about 1.34 away, so distance never decides the outcome. The pairs bracket the limits
// instead: a slow rock kills the fish from 1.2 above but not from 0.8, while an enemy dies under a
// resting rock just 0.3 above it. Speed 1.2 kills with no height at all.
TEST(RockCases, CrushesByItsSpeedOrHeightAsReadWhenItLands) {
    struct Case {
        const char* name;
        bool enemy;
        float speed, above;
        bool dies;
    } cases[] = {
        {"fish, fast and level", false, 1.2f, 0.0f, true},
        {"fish, slow and 1.2 above", false, 0.5f, 1.2f, true},
        {"fish, slow and 0.8 above", false, 0.5f, 0.8f, false},
        {"enemy, at rest just above", true, 0.0f, 0.3f, true},
        {"enemy, at rest below", true, 0.0f, -0.3f, false},
        {"enemy, fast and below", true, 1.2f, -0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so a unit killed in one row cannot affect the next.
        ItemRig rig;
        const std::string unit = c.enemy ? EnemyNode("Crab", 0.0f, 0.0f) : Fish(0.0f);
        auto& level = rig.Build(unit + "," + At("Prefabs/Items/Rock", "Rock", 0.6f, c.above,
                                                R"(, "overrides": {"RockItem": {"radius": 2}})"));
        rig.driver->Step();
        auto* rock = Find(level, "Rock")->GetComponent<RockItem>();
        auto* body = Find(level, "Rock")->GetComponent<Platform::Rigidbody2D>();
        // Gravity goes off and the velocity is set after the only step, with no step before
        // DoExplode. The body therefore still has exactly the speed of the case when the explosion
        // is worked out.
        body->SetGravityScale(0.0f);
        body->SetVelocity({c.speed, 0.0f});
        rock->DoExplode();
        const Platform::SceneObject* u = Find(level, c.enemy ? "Enemy" : "Fish");
        const EUnitState state = c.enemy ? u->GetComponent<Enemy>()->UnitState() : u->GetComponent<Player>()->UnitState();
        // Comparing the two booleans covers both outcomes: the unit must die where the row says so
        // and must not where it does not.
        EXPECT_EQ(state == EUnitState::Die, c.dies);
    }
}

// The bomb is 1.2 from the rock, inside its radius of 1.5, while the fish at x = 5 is well
// outside. The rock must break up, and the fish must keep its ground object.
TEST_F(ItemTest, ARockShattersWhenABombIsNear) {
    // Apart on the floor, which sets neither off: only the call below does.
    auto& level = Build(Floor(-0.45f) + "," + At("Prefabs/Items/Rock", "Rock", 0.0f, 0.0f, R"(, "overrides": {"RockItem": {"radius": 1.5}})") +
                        "," + At("Prefabs/Items/Bomb", "Bomb", 1.2f, 0.0f) + "," + Fish(5.0f, -0.35f));
    driver->Step(20);
    driver->Step();
    // Stops the test if the rock has already sounded while settling, since the count of 1 below
    // would then prove nothing about the direct call.
    ASSERT_EQ(Heard("Rock"), 0);
    Find(level, "Rock")->GetComponent<RockItem>()->DoExplode();
    EXPECT_EQ(Heard("Rock"), 1);
    EXPECT_TRUE(Find(level, "Rock/dust")->IsActiveSelf());
    EXPECT_FALSE(Find(level, "Rock")->GetComponent<Platform::SpriteRenderer>()->IsEnabled());
    // The shattered rock is hidden at once but its object stays for a while. It must still be
    // found after 29 frames and be gone after 31, so it lives for about 30 frames, or half a
    // second at 1/60 s.
    driver->Step(29);
    EXPECT_NE(Find(level, "Rock"), nullptr);
    driver->Step(2);
    EXPECT_EQ(Find(level, "Rock"), nullptr);
    EXPECT_NE(Find(level, "Fish/ground"), nullptr);
}

// Both passes use the same geometry, and only the tag and layer of the ledge differ. The outcome
// therefore depends on what the bomb lands on, not on how far or how fast it falls.
TEST(BombCases, AContactBombBlastsOnAPinButNotOnTheFloor) {
    for (const char* under : {"Wall", "Stick"}) {
        SCOPED_TRACE(under);
        ItemRig rig;
        const std::string ledge = R"({"name": "Ledge", "tag": ")" + std::string(under) + R"(", "layer": ")" + under +
                                  R"(", "components": [{"type": "Platform.BoxCollider2D", "fields": {"size": [1, 0.2]}}]})";
        // The ledge is 0.2 thick, so its top is at y = 0.1, level with the fish's base. The bomb
        // starts at 0.6, which leaves a drop of less than 0.5 for the 40 frames that follow.
        auto& level = rig.Build(ledge + "," + Fish(0.85f, 0.1f) + "," +
                                At("Prefabs/Items/Bomb", "Bomb", 0.0f, 0.6f, R"(, "overrides": {"BombItem": {"radius": 0.5}})"));
        rig.driver->Step(40);
        // The same flag is the expected value for the sound and for the death, so on the wall the
        // bomb must stay silent and the fish must live.
        const bool pin = std::string(under) == "Stick";
        // The fish stands 0.4 from where the bomb lands, within the blast's reach.
        Player* fish = Find(level, "Fish")->GetComponent<Player>();
        EXPECT_EQ(rig.Heard("Bomb") > 0, pin);
        EXPECT_EQ(fish->UnitState() == EUnitState::Die, pin);
    }
}

// One kinematic object plays both visitors: first tagged as a pin, then as water. Nothing but its
// tag changes between the two visits, so the tag alone explains why the switch responds to the
// second. The bomb at x = 3 lies apart from both the switch at 0 and the resting place at 5.
TEST_F(ItemTest, ASwitchArmsItsTimedBombForAnythingButAPin) {
    const std::string mover = R"({"name": "Mover", "tag": "Stick", "position": [5, 0], "components": [
        {"type": "Platform.Rigidbody2D", "fields": {"bodyType": 1}},
        {"type": "Platform.CircleCollider2D", "fields": {"radius": 0.1}}]})";
    auto& level = Build(Floor(-0.45f) + "," + At("Prefabs/Items/TimeBomb", "Bomb", 3.0f, 0.0f) + "," + At("Prefabs/Items/Switch", "Switch", 0.0f, 0.0f, R"(, "overrides": {"BombTime": {"bomb": {"ref": "Bomb"}}})") +
                        "," + mover);
    auto* bomb = Find(level, "Bomb")->GetComponent<BombItem>();
    Platform::SceneObject& m = *Find(level, "Mover");
    driver->Step();
    m.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
    driver->Step(3);
    EXPECT_FALSE(bomb->IsStartExplode()) << "a pin does not arm it";
    // The mover leaves, and three frames pass, before its tag changes. The second visit is then a
    // new contact that begins with the new tag, not the old contact carried on.
    m.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    driver->Step(3);
    m.SetTag("Water");
    m.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
    driver->Step(2);
    ASSERT_TRUE(bomb->IsStartExplode());
    // Sounds made while the bomb was being armed are taken as the baseline. If two were heard by
    // now, the count must be five after three more frames.
    const int first = Heard("Bomb");
    driver->Step(3);
    EXPECT_EQ(Heard("Bomb"), first + 3) << "it blasts every frame, its sound each time";
    m.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    driver->Step(2);
    EXPECT_FALSE(bomb->IsStartExplode());
    // Once the mover has left, the count must stand still for three frames, which shows that the
    // blasts end with the contact and do not run on by themselves.
    const int after = Heard("Bomb");
    driver->Step(3);
    EXPECT_EQ(Heard("Bomb"), after);
}

// The ports point at each other, so a body that comes out at x = 5 stands in a port that leads
// straight back. The test sends two bodies of different scale through together, then puts the fish
// into the first port again.
TEST_F(ItemTest, APortSendsEachBodyOnceAndItComesOutAtItsOwnScale) {
    auto& level = Build(At("Prefabs/Items/PortBlue", "In", 0.0f, 0.0f, R"(, "overrides": {"Port": {"port2": {"ref": "Out"}}})") + "," +
                        At("Prefabs/Items/PortPink", "Out", 5.0f, 0.0f, R"(, "overrides": {"Port": {"port2": {"ref": "In"}}})") + "," +
                        Fish(-3.0f) + "," +
                        R"({"template": "Prefabs/Items/Rock", "name": "Rock", "position": [3, 0], "scale": [1.5, 1.5]})");
    Platform::SceneObject& fish = *Find(level, "Fish");
    Platform::SceneObject& rock = *Find(level, "Rock");
    driver->Step();
    // Both held still, so that they enter together without pushing each other out.
    rock.GetComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::BodyType2D::Kinematic);
    fish.GetTransform().SetPosition({0.1f, -0.2f, 0.0f});
    rock.GetTransform().SetPosition({-0.1f, 0.0f, 0.0f});
    driver->Step(40);
    // One sound for each body. A body sent back from the second port would raise the count and end
    // near x = 0 instead of 5.
    EXPECT_EQ(Heard("Teleport"), 2);
    EXPECT_NEAR(fish.GetTransform().Position().x, 5.0f, 0.3f);
    EXPECT_NEAR(rock.GetTransform().Position().x, 5.0f, 0.3f);
    EXPECT_NEAR(fish.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // The rock's scale of 1.5 is what gives this check its force: a port that left each body at
    // scale 1 would pass with the fish and fail here.
    EXPECT_NEAR(rock.GetTransform().LocalScale().x, 1.5f, 1e-4f);
    // Back into the first port: nothing more.
    fish.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    driver->Step(40);
    EXPECT_EQ(Heard("Teleport"), 2);
    EXPECT_NEAR(fish.GetTransform().Position().x, 0.0f, 0.3f);
}

// The block starts from 12 and loses one for each particle. The first frame takes ten, leaving 2.
// The second takes the rest: with 11 particles 1 is left and the block stays, with 12 it reaches 0
// and melts.
TEST(IceBlockCases, TwelveLavaParticlesMeltItElevenDoNot) {
    for (int lava : {11, 12}) {
        SCOPED_TRACE(lava);
        ItemRig rig;
        std::string children = Floor(-0.5f) + "," + At("Prefabs/Items/IceBlock", "Block", 0.0f, 0.0f);
        for (int i = 0; i < lava; ++i)
            children += "," + Particle("lava" + std::to_string(i), "Fire", -0.3f + 0.05f * i, 0.1f, "Fire");
        auto& level = rig.Build(children);
        auto* block = Find(level, "Block")->GetComponent<IceItem>();
        rig.driver->Step();
        EXPECT_EQ(block->Heath(), 2) << "ten a frame, as many as the query holds";
        rig.driver->Step();
        EXPECT_EQ(block->Heath(), 12 - lava);
        // One sound for each particle, though all of them lie on the block for both frames: a
        // particle already counted must not count again.
        EXPECT_EQ(rig.Heard("LavaCollision"), lava);
        // The change of look is checked only after a further 32 frames, as melting is not finished
        // in the frame that brings the block to 0.
        rig.driver->Step(32);
        const bool melted = lava >= 12;
        EXPECT_EQ(rig.Heard("IceMelt"), melted ? 1 : 0);
        EXPECT_EQ(Find(level, "Block/water")->IsActiveSelf(), melted);
        EXPECT_EQ(Find(level, "Block/ice")->IsActiveSelf(), !melted);
        EXPECT_NEAR(Find(level, "Block")->GetComponent<Platform::SpriteRenderer>()->color.a, melted ? 0.6f : 1.0f, 1e-4f);
    }
}

// The plank keeps its rotation fixed while the ice is whole and is freed when the falling bomb
// breaks it. The shards show within the first 30 frames. The ice object and the bomb are looked
// for only after another 31, since they need not vanish in the frame of the break.
TEST_F(ItemTest, ABombBreaksAnIcePlatformAndThePlatformDestroysIt) {
    auto& level = Build(At("Prefabs/Items/IcePlatform", "Platform", 0.0f, 0.0f) + "," + At("Prefabs/Items/Bomb", "Bomb", 1.7f, 1.0f));
    auto* plank = Find(level, "Platform/plank")->GetComponent<Platform::Rigidbody2D>();
    driver->Step();
    EXPECT_TRUE(plank->FixedRotation());
    driver->Step(30);
    EXPECT_EQ(Heard("IceBreak"), 1);
    EXPECT_FALSE(plank->FixedRotation());
    EXPECT_TRUE(Find(level, "Platform/shards")->IsActiveSelf());
    driver->Step(31);
    EXPECT_EQ(Find(level, "Platform/plank/ice"), nullptr);
    EXPECT_EQ(Find(level, "Bomb"), nullptr);
}

// The end lies 5 units away, at (3, 4), and is reached in 60 frames. That is 0.05 in x and about
// 0.067 in y for each frame, so the tolerances of 0.06 and 0.08 allow an error of just one frame.
TEST_F(ItemTest, AMovingPlatformRunsToItsEndInASecondAndBackInTwo) {
    auto& level = Build(R"({"name": "End", "id": "end", "position": [3, 4]},
        {"name": "Mover", "position": [0, 0], "components": [{"type": "Dynamic", "fields": {"endPoint": {"ref": "end"}}}]})");
    Platform::Transform& t = Find(level, "Mover")->GetTransform();
    driver->Step(61);
    EXPECT_NEAR(t.Position().x, 3.0f, 0.06f);
    EXPECT_NEAR(t.Position().y, 4.0f, 0.08f);
    driver->Step(60);
    EXPECT_NEAR(t.Position().x, 0.0f, 0.06f);
    EXPECT_NEAR(t.Position().y, 0.0f, 0.08f);
}

// With playOnAwake off, the system holds nothing until Play is called, so the counts below come
// from the explicit calls alone.
TEST_F(ItemTest, AParticleBurstEmitsWithinItsBoundsAroundThePoint) {
    auto& level = Build(R"({"name": "Burst", "components": [
        {"type": "Platform.ParticleSystem", "fields": {"playOnAwake": false, "shape": 1, "shapeRadius": 0.5, "startSpeed": 0}},
        {"type": "Quellbrook.ParticleEffect"}]})");
    auto* effect = Find(level, "Burst")->GetComponent<Quellbrook::ParticleEffect>();
    auto* system = Find(level, "Burst")->GetComponent<Platform::ParticleSystem>();
    // Reset fills the emitter list from the particle system on the same object and gives the entry
    // a minimum of 1. Play then emits one particle, and the 20 emitted directly bring the total to
    // 21.
    effect->Reset();
    ASSERT_EQ(effect->Emitters().size(), 1u);
    EXPECT_EQ(effect->Emitters()[0].minParticle, 1);
    effect->Play({2.0f, 3.0f});
    EXPECT_EQ(system->ParticleCount(), 1);
    system->Emit(20, {2.0f, 3.0f, 0.0f});
    EXPECT_EQ(system->ParticleCount(), 21);
}

// A z scale of 0 leaves the whole transform without an inverse, yet x and y must still come back.
// For x: 0.4 * -1.5 + 2 = 1.4 on the way out, and (1.4 - 2) / -1.5 = 0.4 on the way back, with the
// mirrored sign undone too.
TEST_F(ItemTest, AFlatFacingStillInvertsInThePlane) {
    auto* o = Platform::SceneObject::Create("Facing");
    o->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    o->GetTransform().SetLocalScale({-1.5f, 1.0f, 0.0f});
    const Platform::Vector3 local{0.4f, -0.7f, 0.0f};
    const Platform::Vector3 back = o->GetTransform().InverseTransformPoint(o->GetTransform().TransformPoint(local));
    EXPECT_NEAR(back.x, local.x, 1e-5f);
    EXPECT_NEAR(back.y, local.y, 1e-5f);
}

// Each level has a proper fish beside the broken item, so the rule about having exactly one fish
// is met and does not add to the list.
TEST_F(ItemTest, TheCheckerNamesEachBrokenItemRule) {
    const std::string fish = R"({"template": "Prefabs/Fish", "name": "Fish"})";
    struct Case {
        const char* name;
        std::string children;
        std::vector<std::string> mentions;
    } cases[] = {
        {"an enemy blind to its own layer", EnemyNode("Crab", 1, 0, R"("layerBlock": ["Stick", "Enemy"])", "Blind"),
         {"Blind", "its own layer"}},
        {"an enemy blind to its targets", EnemyNode("Crab", 1, 0, R"("layerBlock": "Player")", "Blind"), {"Blind", "layerTarget"}},
        {"a stray Enemy tag", R"({"name": "Stray", "tag": "Enemy"})", {"Stray", "\"Enemy\""}},
        {"a stray Player tag", R"({"name": "Stray", "tag": "Player"})", {"Stray", "\"Player\""}},
        {"a port without port2", At("Prefabs/Items/PortBlue", "Lonely", 0, 0), {"Lonely", "port2"}},
        {"a switch without bomb", At("Prefabs/Items/Switch", "Idle", 0, 0), {"Idle", "bomb"}},
        {"a break effect inside its ice", R"({"name": "Thin", "components": [{"type": "IcePlatform", "fields": {"effectBreak": {"ref": "fx"}}}],
             "children": [{"name": "fx", "id": "fx"}]})",
         {"Thin", "effectBreak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = R"({"root": {"name": "Level", "components": [{"type": "Quellbrook.Core.LevelMap"}], "children": [)" +
                                 fish + "," + c.children + "]}}";
        auto level = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(text), "level_x.json", engine->GetAssets());
        std::string all;
        // Problems returns its findings as a list and Check is not used here, so all of them are
        // joined and each mention may come from any one of them.
        for (const auto& p : Quellbrook::Core::LevelChecker::Problems(*level, "level_x.json")) all += p + "\n";
        for (const auto& m : c.mentions) EXPECT_NE(all.find(m), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace LevelTests
