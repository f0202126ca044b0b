// The enemy on small scenes: targeting, sight, attack, chase and patrol; lava, poison, frozen
// liquid and water; the deaths.
#include <cmath>

#include "game/level/Enemy.h"
#include "game/level/Player.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/game/level/ItemFixture.h"

namespace LevelTests {
namespace {

using Quellbrook::EUnitState;
using Quellbrook::Unit::Enemy;
using Quellbrook::Unit::Player;

// Tests with a single scene share this fixture. The table tests below use plain TEST and build an
// ItemRig inside the loop, so one case's scene, sounds and units can't leak into the next.
class EnemyTest : public ItemTest {
public:
    // The enemy's centre stands 0.25 above the floor's top at y 0.
    Enemy& Crab(Platform::SceneObject& level, const std::string& name = "Enemy") {
        // Find yields null for a missing node and the result is dereferenced unchecked, so the
        // scene must already hold a direct child of that name carrying an Enemy, of whatever kind.
        // Don't call this once the enemy may have been removed.
        return *Find(level, name)->GetComponent<Enemy>();
    }
    Player& FishOf(Platform::SceneObject& level) { return *Find(level, "Fish")->GetComponent<Player>(); }
};

TEST_F(EnemyTest, AttacksAFishInRangeOnceThenIdlesForGood) {
    // The fish stands 0.95 to the right of the crab, near enough that the very first frame starts
    // the attack with no chase before it.
    auto& level = Build(Floor() + "," + Fish(0.95f) + "," + EnemyNode("Crab", 0.0f, 0.25f));
    Enemy& crab = Crab(level);
    Player& fish = FishOf(level);
    driver->Step();
    ASSERT_EQ(crab.UnitState(), EUnitState::Attack);
    EXPECT_LT(crab.GetTransform().LocalScale().x, 0.0f) << "faces right";
    EXPECT_EQ(crab.GetTransform().LocalScale().z, 0.0f);
    EXPECT_EQ(crab.Skeleton()->AnimationName(), "attack");
    EXPECT_EQ(Heard("EnemyAttack"), 1);
    // Taken after the attack has begun, so the comparison at the end proves that the crab holds
    // its place through the strike and the idling after it.
    const float x0 = crab.GetTransform().Position().x;
    driver->Step(16);  // 0.267 s after the attack began
    EXPECT_NE(fish.UnitState(), EUnitState::Die);
    driver->Step(1);  // 0.283 s: the strike lands
    EXPECT_EQ(fish.UnitState(), EUnitState::Die);
    // The state stays Attack for good while only the animation falls back to idle. The 90 further
    // frames leave time for a second strike, which would show up as a second EnemyAttack sound.
    driver->Step(30);
    EXPECT_EQ(crab.Skeleton()->AnimationName(), "idle");
    driver->Step(60);
    EXPECT_EQ(crab.UnitState(), EUnitState::Attack);
    EXPECT_EQ(Heard("EnemyAttack"), 1);
    EXPECT_NEAR(crab.GetTransform().Position().x, x0, 1e-3f);
}

TEST_F(EnemyTest, NeverTakesItsOwnCollidersForATarget) {
    // There is no fish here and the floor is on the Wall layer, so with Enemy added to the target
    // layers the crab's own colliders are the only candidates it could pick.
    auto& level = Build(Floor() + "," + EnemyNode("Crab", 0.0f, 0.25f, R"("layerTarget": ["Player", "Enemy"])"));
    driver->Step(30);
    EXPECT_EQ(Crab(level).Target(), nullptr);
    EXPECT_EQ(Crab(level).UnitState(), EUnitState::Normal);
    EXPECT_EQ(Heard("EnemyAttack"), 0);
}

// The first case is the baseline, and each of the other two changes one condition: the fish's
// height, or the ground under the crab.
TEST(EnemyCases, ChasesOnlyWhileStandingAndLevelWithTheTarget) {
    struct Case {
        const char* name;
        float fishY;
        bool floor;
        bool chases;
    } cases[] = {
        {"on the floor, level", 0.0f, true, true},
        {"on the floor, 1.4 above", 1.4f, true, false},
        {"in the air", 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRig rig;
        // A wide strip so that it sees the raised fish too.
        auto& level = rig.Build((c.floor ? Floor() + "," : std::string()) + Fish(1.5f, c.fishY) + "," +
                                EnemyNode("Crab", 0.0f, 0.25f, R"("rangeMove": 4)"));
        Enemy& crab = *Find(level, "Enemy")->GetComponent<Enemy>();
        // Without a floor the crab would fall and no longer be level with the fish. Turning
        // gravity off leaves the missing ground as the only reason not to chase.
        if (!c.floor) crab.Body()->SetGravityScale(0.0f);
        rig.driver->Step(3);
        // Comparing the two booleans checks both directions: the crab must be in Move when the
        // case says so, and must not be otherwise. The positive velocity below points at the fish,
        // at x 1.5.
        EXPECT_EQ(crab.UnitState() == EUnitState::Move, c.chases);
        if (c.chases) EXPECT_FLOAT_EQ(crab.Body()->Velocity().x, 1.0f);
    }
}

// The pin fills x 0.7 to 0.9 and y 0 to 1, between the crab at 0 and the fish at 1.5. The lava at
// x -0.3 is as near as the particles that do burn a crab in the next test, so only the blocked
// sight keeps it from being taken.
TEST_F(EnemyTest, ABlockedSightIdlesAndTakesNoLavaThatFrame) {
    const std::string pin = R"({"name": "Pin", "tag": "Stick", "layer": "Stick", "position": [0.8, 0.5],
        "components": [{"type": "Platform.BoxCollider2D", "fields": {"size": [0.2, 1.0]}}]})";
    auto& level = Build(Floor() + "," + Fish(1.5f) + "," + pin + "," + Particle("lava", "Fire", -0.3f, 0.25f, "Fire") + "," +
                        EnemyNode("Crab", 0.0f, 0.25f, R"("rangeMove": 4)"));
    driver->Step(5);
    // Three is the full count, so none was lost in five frames.
    EXPECT_EQ(Crab(level).HealthFire(), 3);
    EXPECT_TRUE(Find(level, "lava")->IsActiveSelf());
    EXPECT_EQ(Crab(level).Skeleton()->AnimationName(), "idle");
}

TEST(EnemyCases, LavaBurnsOnTheThirdParticleAndTheEnemyGoesLater) {
    // Two is the largest harmless number and three the smallest deadly one, so the pair pins the
    // limit from both sides.
    for (int particles : {2, 3}) {
        SCOPED_TRACE(particles);
        ItemRig rig;
        std::string children = Floor();
        for (int i = 0; i < particles; ++i) children += "," + Particle("lava" + std::to_string(i), "Fire", -0.3f + 0.3f * i, 0.2f, "Fire");
        auto& level = rig.Build(children + "," + EnemyNode("Crab", 0.0f, 0.25f));
        Enemy& crab = *Find(level, "Enemy")->GetComponent<Enemy>();
        rig.driver->Step();
        // All the particles are taken within one frame, each costing one point and being switched
        // off: two leave 1, three leave 0.
        EXPECT_EQ(crab.HealthFire(), 3 - particles);
        for (int i = 0; i < particles; ++i) EXPECT_FALSE(Find(level, "lava" + std::to_string(i))->IsActiveSelf());
        if (particles < 3) {
            // A full second passes, well beyond the 0.3 s burn delay, so a late death after only
            // two particles would be caught.
            rig.driver->Step(60);
            EXPECT_EQ(crab.UnitState(), EUnitState::Normal);
            continue;
        }
        EXPECT_EQ(rig.Heard("LavaCollision"), 1);
        EXPECT_TRUE(crab.EffectFire()->IsActiveSelf());
        rig.driver->Step(17);  // 0.3 s after the third
        EXPECT_EQ(crab.UnitState(), EUnitState::Normal);
        // Death comes on the eighteenth frame after the lava was taken, 18 / 60 = 0.3 s. Seventeen
        // frames are not yet enough.
        rig.driver->Step(1);
        EXPECT_EQ(crab.UnitState(), EUnitState::Die);
        EXPECT_EQ(crab.Skeleton()->AnimationName(), "dieFire");
        // 1.25 s is 75 frames. The enemy must still be there after 73 and be gone after 76, which
        // leaves a little room for rounding in the timer. The crab reference must not be used past
        // this point.
        rig.driver->Step(73);
        EXPECT_NE(Find(level, "Enemy"), nullptr);
        rig.driver->Step(3);  // 1.25 s later it is gone
        EXPECT_EQ(Find(level, "Enemy"), nullptr);
    }
}

// Poison is counted anew each frame it touches, unlike lava, which is used up when counted. One
// particle that stays therefore adds 1 + 1 + 1 and reaches the limit of three on the third frame.
TEST(EnemyCases, OneLingeringPoisonParticleKillsOnTheThirdFrameAndItsBodyGoes) {
    // The poison body is the particle's parent; straight under the level root there is none
    // to take, and the level stays.
    struct Case {
        const char* name;
        bool underBody;
        const char* kind;
        bool dies;
    } cases[] = {
        {"in a poison body", true, "Crab", true},
        {"straight under the level", false, "Crab", true},
        {"a snake", true, "Snake", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRig rig;
        const std::string particle = Particle("drop", "Poison", 0.0f, 0.75f);
        const std::string poison = c.underBody ? R"({"name": "PoisonBody", "children": [)" + particle + "]}" : particle;
        // In the second case the particle's parent is this root itself. Removing the parent
        // blindly would take the floor and the enemy with it, which the last two checks guard
        // against.
        auto& level = rig.Build(Floor() + "," + poison + "," + EnemyNode(c.kind, 0.0f, 0.25f),
                                R"({"type": "Quellbrook.Core.LevelMap"})");
        Enemy& e = *Find(level, "Enemy")->GetComponent<Enemy>();
        rig.driver->Step(2);
        EXPECT_EQ(e.UnitState(), EUnitState::Normal);
        rig.driver->Step(1);
        EXPECT_EQ(e.UnitState() == EUnitState::Die, c.dies);
        // These 46 frames are long enough for the poison body to go, yet short of the 75 or so
        // after which a poisoned enemy is itself removed, so the reference is still valid for
        // reading the animation.
        rig.driver->Step(46);
        if (c.dies) EXPECT_EQ(e.Skeleton()->AnimationName(), "diePoison");
        // An equality, so it also demands that the body stays when the snake survives.
        if (c.underBody) EXPECT_EQ(Find(level, "PoisonBody") == nullptr, c.dies);
        if (!c.underBody) EXPECT_NE(Find(level, "drop"), nullptr);
        EXPECT_FALSE(level.IsDestroyed());
        EXPECT_NE(Find(level, "Floor"), nullptr);
    }
}

TEST(EnemyCases, FrozenLiquidFreezesACrabInPlaceButNotAnIceFish) {
    for (const char* kind : {"Crab", "IceFish"}) {
        SCOPED_TRACE(kind);
        ItemRig rig;
        std::string children = Floor();
        for (int i = 0; i < 3; ++i) children += "," + Particle("ice" + std::to_string(i), "IceLiquid", -0.2f + 0.2f * i, 0.25f);
        auto& level = rig.Build(children + "," + EnemyNode(kind, 0.0f, 0.25f));
        Enemy& e = *Find(level, "Enemy")->GetComponent<Enemy>();
        // Two seconds is longer than the 76 frames by which an enemy killed by fire or poison is
        // gone, so one still present here is not merely waiting to be removed.
        rig.driver->Step(120);
        const bool crab = std::string(kind) == "Crab";
        EXPECT_EQ(e.UnitState() == EUnitState::Die, crab);
        EXPECT_NE(Find(level, "Enemy"), nullptr) << "a frozen enemy stays";
        // The crab uses up the frozen particles it counts, while the ice fish leaves them active.
        EXPECT_EQ(Find(level, "ice0")->IsActiveSelf(), !crab);
        if (crab) EXPECT_EQ(e.Skeleton()->AnimationName(), "dieIce");
    }
}

TEST(EnemyCases, SixWaterParticlesDrawItSubmerged) {
    // Five must leave it fully opaque and six draw it at alpha 0.75. At a spacing of 0.18 the six
    // run from x -0.45 to 0.45, centred on the crab.
    for (int water : {5, 6}) {
        SCOPED_TRACE(water);
        ItemRig rig;
        std::string children = Floor();
        for (int i = 0; i < water; ++i) children += "," + Particle("w" + std::to_string(i), "Water", -0.45f + 0.18f * i, 0.25f, "Water");
        auto& level = rig.Build(children + "," + EnemyNode("Crab", 0.0f, 0.25f));
        rig.driver->Step(2);
        EXPECT_FLOAT_EQ(Find(level, "Enemy")->GetComponent<Enemy>()->Skeleton()->Skeleton().GetColor().a, water > 5 ? 0.75f : 1.0f);
    }
}

TEST_F(EnemyTest, PatrolsLeftFirstBetweenItsLimitsUntilItSeesATarget) {
    auto& level = Build(Floor() + "," + EnemyNode("Crab", 0.0f, 0.25f, R"("moveDefaut": true, "rangePosition": 0.2)"));
    Enemy& crab = Crab(level);
    // At 0.5 units a second each frame covers 1/120, so six frames bring it to x -0.05, still
    // inside the limit of 0.2.
    driver->Step(6);
    EXPECT_NEAR(crab.GetTransform().Position().x, -6 * 0.5f / 60.0f, 1e-4f);
    EXPECT_GT(crab.GetTransform().LocalScale().x, 0.0f) << "faces left";
    // The limit at -0.2 is reached after about 24 frames, so by frame 36 it is already on its way
    // back. The bound of -0.21 allows one frame's step, about 0.008, past the limit.
    driver->Step(30);  // past the left limit, it turns
    EXPECT_LT(crab.GetTransform().LocalScale().x, 0.0f);
    EXPECT_GE(crab.GetTransform().Position().x, -0.21f);
    // The fish passes through its strip once: the patrol ends for good.
    auto* fish = Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/Fish"), {3.0f, 0.0f, 0.0f},
                             Platform::Quaternion::Identity());
    // Kinematic, so gravity can't pull the fish away from the positions the test gives it.
    fish->GetComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::BodyType2D::Kinematic);
    fish->GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
    driver->Step(2);
    fish->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    driver->Step(2);
    EXPECT_FALSE(crab.Patrols());
    const float x = crab.GetTransform().Position().x;
    // Thirty frames of patrol would cover 0.25, far more than the 0.02 allowed, so this tells
    // standing still from a patrol that went on.
    driver->Step(30);
    EXPECT_NEAR(crab.GetTransform().Position().x, x, 0.02f);
}

TEST(EnemyCases, EachDeathHappensOnceAndOnlyBeingAttackedIsCounted) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*kill)(Enemy&);
        const char* animation;
        bool removed;
        int sounds;
        int events;
    } cases[] = {
        {"Die", [](Enemy& e) { e.Die(); }, "die", true, 1, 0},
        {"DieFire", [](Enemy& e) { e.DieFire(); }, "dieFire", true, 1, 0},
        {"DiePoison", [](Enemy& e) { e.DiePoison(); }, "diePoison", true, 1, 0},
        {"DieIce", [](Enemy& e) { e.DieIce(); }, "dieIce", false, 1, 0},
        {"BeingAttack", [](Enemy& e) { e.BeingAttack(); }, "die", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRig rig;
        auto& level = rig.Build(Floor() + "," + EnemyNode("Crab", 0.0f, 0.25f));
        Enemy& e = *Find(level, "Enemy")->GetComponent<Enemy>();
        int events = 0;
        e.DeathEvent.Add(Platform::Action<>([&events] { ++events; }));
        rig.driver->Step();
        // The same death is asked for twice and then Die once more. Only the first call may take
        // effect: the animation stays the first one's, and the sound and event counts do not grow.
        c.kill(e);
        c.kill(e);
        e.Die();
        EXPECT_EQ(e.UnitState(), EUnitState::Die);
        EXPECT_EQ(e.Skeleton()->AnimationName(), c.animation);
        EXPECT_EQ(rig.Heard("EnemyDie"), c.sounds);
        EXPECT_EQ(events, c.events);
        // 76 frames is just past the 1.25 s removal delay. Frozen and attacked enemies must still
        // be in the level by then.
        rig.driver->Step(76);
        EXPECT_EQ(Find(level, "Enemy") == nullptr, c.removed);
    }
}

}  // namespace
}  // namespace LevelTests
