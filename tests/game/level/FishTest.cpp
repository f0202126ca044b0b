// The fish through a seam over its four liquid queries: water, rest and the win; poison,
// frozen liquid and lava deaths; the order of the steps within one frame.
#include <functional>
#include <memory>
#include <vector>

#include "game/level/Player.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Layers.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTests {
namespace {

using Quellbrook::EUnitState;
using Quellbrook::Unit::Player;

// Hands out as many particles of each liquid as the test says, each time the fish asks.
class FakeProbes final : public Quellbrook::Unit::IPlayerProbes {
public:
    // How many particles each query offers. A test may change these between frames, and they stay
    // in force until changed.
    int water = 0, poison = 0, ice = 0, fire = 0;
    // One pool serves all four liquids, so a particle absorbed as one liquid is no longer offered
    // as another.
    std::vector<Platform::Collider2D*> pool;
    // FishRig fills these from the fish's own settings, so the fake keeps matching if the layers
    // in the settings change.
    std::uint32_t waterMask = 0, poisonMask = 0, iceMask = 0;

    // Gives the first n active particles, fewer if the buffer or the pool runs out. With pool[0]
    // to pool[3] already absorbed and n = 3, it hands out pool[4] to pool[6].
    int Fill(int n, std::span<Platform::Ref<Platform::Collider2D>> out) {
        int k = 0;
        for (Platform::Collider2D* c : pool) {
            if (k >= n || k >= static_cast<int>(out.size())) break;
            // Skipping particles that were switched off makes absorption last: the fish can't be
            // given the same one twice.
            if (!c->GetSceneObject().IsActiveSelf()) continue;
            out[static_cast<size_t>(k++)] = c;
        }
        return k;
    }
    int Circle(Platform::Vector2, float, std::uint32_t layers, std::span<Platform::Ref<Platform::Collider2D>> out) override {
        // The liquid is told by the exact mask, not by overlap, and the position and radius are
        // ignored. A mask matching none of the three finds nothing.
        if (layers == waterMask) return Fill(water, out);
        if (layers == poisonMask) return Fill(poison, out);
        if (layers == iceMask) return Fill(ice, out);
        return 0;
    }
    // Lava is the only liquid asked for by box, so the mask need not be looked at. The angle is
    // checked on every call.
    int Box(Platform::Vector2, Platform::Vector2, float angle, std::uint32_t, std::span<Platform::Ref<Platform::Collider2D>> out) override {
        EXPECT_EQ(angle, 90.0f);
        return Fill(fire, out);
    }
};

class FishRig : public LevelRig {
public:
    FishRig() {
        PlayingManager();
        auto& o = Place("Prefabs/Fish", {0, 0, 0});
        fish = o.GetComponent<Player>();
        // A kinematic body is not moved by gravity, so the fish rests unless a test gives it a
        // velocity.
        fish->Body()->SetBodyType(Platform::BodyType2D::Kinematic);
        probes = std::make_shared<FakeProbes>();
        probes->waterMask = fish->Setting()->layerWater;
        probes->poisonMask = fish->Setting()->layerPoison;
        probes->iceMask = fish->Setting()->layerIceLiquid;
        for (int i = 0; i < 30; ++i) {
            auto* p = Platform::SceneObject::Create("particle " + std::to_string(i));
            // Placed about 100 units away from the fish, so the particles reach it only through
            // the fake and never by real contact.
            p->GetTransform().SetPosition({100.0f + i, 100.0f, 0.0f});
            probes->pool.push_back(p->AddComponent<Platform::CircleCollider2D>());
        }
        fish->SetProbes(probes);
        fish->DeathEvent.Add(Platform::Action<>([this] { ++deaths; }));
        // `frame` goes up only after the driver's step returns, so a win raised during step 91
        // still sees 90 here.
        fish->OnWinEvent.Add(Platform::Action<>([this] { ++wins; winFrame = frame + 1; }));  // raised during the next step
        fish->DarknessRise();
    }
    // Steps one frame at a time; `frame` counts the fish's frames of play.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            driver->Step();
            ++frame;
            // Latched once: later deaths would raise `deaths` but leave the frame of the first.
            if (diedAt < 0 && deaths > 0) diedAt = frame;
            // Only sounds added since the last frame are stamped, each with the frame in which it
            // was heard.
            for (size_t k = soundsSeen; k < heard.size(); ++k) soundFrames.push_back({heard[k], frame});
            soundsSeen = heard.size();
        }
    }
    // The first frame in which the sound was heard, or -1 if it never was.
    int SoundFrame(const std::string& s) const {
        for (const auto& [name, f] : soundFrames)
            if (name == s) return f;
        return -1;
    }
    std::string Animation() const { return fish->Skeleton()->AnimationName(); }

    Player* fish = nullptr;
    std::shared_ptr<FakeProbes> probes;
    int deaths = 0, wins = 0, frame = 0, winFrame = -1, diedAt = -1;
    size_t soundsSeen = 0;
    std::vector<std::pair<std::string, int>> soundFrames;
};

TEST(Fish, FiveWaterAndARestOfOneAndAHalfSecondsWin) {
    struct Case {
        int water;
        bool wins;
    };
    for (Case c : {Case{4, false}, Case{5, true}, Case{30, true}}) {
        SCOPED_TRACE(c.water);
        FishRig t;
        t.probes->water = c.water;
        // 200 frames leave more than a hundred after the win, so a win raised twice would be
        // counted.
        t.Step(200);
        EXPECT_EQ(t.wins, c.wins ? 1 : 0);
        if (!c.wins) continue;
        EXPECT_EQ(t.winFrame, 91) << "1.5 less ninety steps of 1/60 is still above 0";
        EXPECT_EQ(t.fish->UnitState(), EUnitState::Win);
        EXPECT_EQ(t.SoundFrame("PlayerWin"), 91);
        // The second sound follows 45 frames after the win, 0.75 s.
        EXPECT_EQ(t.SoundFrame("PlayerYahoo"), 91 + 45);
        EXPECT_EQ(t.Heard("PlayerWin"), 1);
        EXPECT_EQ(t.Animation(), "win");
        EXPECT_EQ(t.fish->TempCountWater(), std::min(c.water, 25)) << "the water buffer holds 25";
    }
}

TEST(Fish, RestAddsUpAndOnlyCountsBelowTheSpeedLimit) {
    {
        FishRig r;
        r.probes->water = 5;
        r.Step(60);  // 60 frames at rest
        r.probes->water = 0;  // the water drains away: the fish may still win
        auto moving = [&](float speed, int frames) {
            for (int i = 0; i < frames; ++i) {
                // Set again before every frame, so each one is judged at exactly this speed.
                r.fish->Body()->SetVelocity({0.0f, speed});
                r.Step();
            }
        };
        moving(0.01f, 30);
        EXPECT_EQ(r.wins, 0);
        // The limit is strict: 0.01 is moving, 0.0099 is rest. The win needs 91 resting frames,
        // and 60 + 31 gives them, on frame 60 + 30 + 31 = 121.
        moving(0.0099f, 31);
        EXPECT_EQ(r.winFrame, 121) << "60 + 31 frames of rest, the 30 moving ones not counted";

    }
    // Rest before enough water has been around does not count.
    FishRig t;
    t.Step(100);
    t.probes->water = 5;
    t.Step(100);
    // 100 + 91: the whole rest period starts over once the water is there.
    EXPECT_EQ(t.winFrame, 191);
}

TEST(Fish, ThreeWaterDrawTheFishPale) {
    {
        FishRig r;
        r.probes->water = 3;
        r.Step();
        EXPECT_FLOAT_EQ(r.fish->Skeleton()->Skeleton().GetColor().a, 0.85f);
        // The paleness follows the current count, so it goes in the very frame the water drops
        // below three.
        r.probes->water = 2;
        r.Step();
        EXPECT_FLOAT_EQ(r.fish->Skeleton()->Skeleton().GetColor().a, 1.0f);
    }
}

TEST(Fish, PoisonCountsEveryFrame) {
    struct Case {
        int particles, frame;
    };
    // The counts add up over frames until they reach three: one a frame gives 3 on frame 3, two
    // give 4 on frame 2, three give 3 at once.
    for (Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.particles);
        FishRig t;
        t.probes->poison = c.particles;
        t.Step(10);
        EXPECT_EQ(t.diedAt, c.frame);
        EXPECT_EQ(t.deaths, 1);
        EXPECT_EQ(t.Animation(), "diePosion");
    }
}

TEST(Fish, FrozenLiquidIsAbsorbedAndTheThirdKills) {
    {
        FishRig r;
        r.probes->ice = 2;
        r.Step();
        EXPECT_EQ(r.fish->TempCountIce(), 2);
        EXPECT_FALSE(r.probes->pool[0]->GetSceneObject().IsActiveSelf()) << "each particle vanishes when counted";
        EXPECT_EQ(r.deaths, 0);
        // The count carries over from the frame before, so 2 + 1 reaches three. The particle
        // offered now is pool[2], the first two being gone.
        r.probes->ice = 1;
        r.Step();
        EXPECT_EQ(r.deaths, 1);
        EXPECT_EQ(r.Animation(), "dieIce");
        EXPECT_EQ(r.Heard("PlayerIce"), 1);
    }
}

TEST(Fish, TheFifthLavaKillsByFireLater) {
    {
        FishRig r;
        // Health starts at five, so four particles, pool[0] to pool[3], leave 1.
        r.probes->fire = 4;
        r.Step();
        EXPECT_EQ(r.fish->HealthFire(), 1);
        EXPECT_EQ(r.deaths, 0);
        // Three are offered, pool[4] to pool[6], but the first already brings health to 0.
        r.probes->fire = 3;
        r.Step();
        EXPECT_EQ(r.fish->HealthFire(), 0);
        EXPECT_EQ(r.Heard("LavaCollision"), 1);
        EXPECT_TRUE(r.fish->EffectFire()->IsActiveSelf());
        EXPECT_TRUE(r.probes->pool[5]->GetSceneObject().IsActiveSelf()) << "the buffer is not examined past the fifth";
        // While the fire burns the fish neither wins nor counts anything.
        r.probes->fire = 0;
        r.probes->water = 30;
        r.probes->ice = 3;
        r.Step(17);
        EXPECT_EQ(r.deaths, 0);
        EXPECT_EQ(r.wins, 0);
        EXPECT_EQ(r.fish->TempCountIce(), 0);
        EXPECT_EQ(r.fish->TempCountWater(), 0);
        r.Step();
        EXPECT_EQ(r.diedAt, 20) << "18 frames after the fifth lava, on frame 2";
        EXPECT_EQ(r.Animation(), "dieFire");
        EXPECT_EQ(r.deaths, 1);
        EXPECT_EQ(r.wins, 0);

    }
    // A death from elsewhere during the wait wins the race: one lose.
    FishRig t;
    // The burn would kill 18 frames later. Die comes first, and the 30 frames after it show that
    // the pending burn adds no second death and doesn't change the animation.
    t.probes->fire = 5;
    t.Step();
    t.fish->Die();
    t.Step(30);
    EXPECT_EQ(t.deaths, 1);
    EXPECT_EQ(t.Animation(), "die");
}

TEST(Fish, AWinningFrameStillConsumesButCannotDie) {
    {
        FishRig r;
        r.probes->water = 5;
        // One frame short of the win on frame 91. The poison and frozen liquid added now, each
        // enough to kill by itself, thus arrive in the winning frame.
        r.Step(90);
        r.probes->ice = 3;
        r.probes->poison = 3;
        r.Step();
        EXPECT_EQ(r.wins, 1);
        EXPECT_EQ(r.deaths, 0);
        EXPECT_EQ(r.fish->TempCountIce(), 3);
        EXPECT_EQ(r.fish->UnitState(), EUnitState::Win);

        // An enemy reaching a fish that has won drops its ground collider but the level stays won.
        r.fish->BeingAttack();
        EXPECT_EQ(r.fish->GroundCollider()->GetSceneObject().Layer(), Platform::Layers::NameToLayerOf("Death"));
        EXPECT_EQ(r.deaths, 0);
        EXPECT_EQ(r.fish->UnitState(), EUnitState::Win);
    }
}

TEST(Fish, APoisonDeathStillConsumesFrozenLiquidAndLavaWithoutASecondDeath) {
    FishRig r;
    r.probes->poison = 3;
    r.probes->ice = 3;
    r.probes->fire = 5;
    r.Step();
    EXPECT_EQ(r.diedAt, 1);
    EXPECT_EQ(r.fish->TempCountIce(), 3) << "every frozen particle in the probe is absorbed";
    EXPECT_EQ(r.fish->HealthFire(), 0) << "the lava step still takes its particles";
    EXPECT_FALSE(r.probes->pool[4]->GetSceneObject().IsActiveSelf());
    // Runs past the 18 frames a burn takes, so the fire started by the lava has had its chance to
    // kill again.
    r.Step(30);
    EXPECT_EQ(r.deaths, 1);
    EXPECT_EQ(r.Animation(), "diePosion") << "the later burn does not take over";
    EXPECT_EQ(r.Heard("PlayerIce"), 0);
}

TEST(Fish, NothingHappensOutsideThePlayState) {
    {
        FishRig r;
        Quellbrook::Controller::Gamemanager::Instance().WinLevel();
        // Three would kill on the first frame of play, so ten frames with five prove that the fish
        // ignores its probes once the level is won.
        r.probes->poison = 5;
        r.Step(10);
        EXPECT_EQ(r.deaths, 0);
    }
}

}  // namespace
}  // namespace LevelTests
