// The enemy and item levels, played through the real input path: the solution wins with no
// death, the wrong move ends in its death, and each run repeats exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/Player.h"
#include "game/level/RockItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "tests/game/level/LevelRun.h"

namespace LevelTests {
namespace {

struct LevelCase {
    int level;
    std::vector<PlayStep> solution;
    std::vector<PlayStep> wrong;
    std::string wrongDeath;  // the fish's death animation after the wrong move
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

PlayStep Wait(float s) { return WaitSeconds(s); }

// A level stroke from x0 to x1 at height y, a tenth of a unit a frame.
PlayStep Across(float x0, float x1, float y) {
    std::vector<Platform::Vector2> path;
    for (int i = 0; i <= 10; ++i) path.push_back({x0 + (x1 - x0) * static_cast<float>(i) / 10.0f, y});
    return SwipeThrough(std::move(path));
}

std::vector<LevelCase> Cases() {
    const std::vector<PlayStep> shelfWin = {Wait(0.5f), TapOn({1.0f, -1.0f}), Wait(2.5f), TapOn({-1.0f, -1.6f}), Wait(1.5f),
                                            TapOn({-1.0f, 0.6f})};
    const std::vector<PlayStep> fishFirst = {Wait(0.5f), TapOn({-1.0f, -1.6f})};
    // The chute pulled, then the high pin over the guard, then the fish and the water.
    const std::vector<PlayStep> chuteWin = {Wait(0.5f), TapOn({1.2f, 0.85f}), Wait(2.0f), TapOn({1.0f, 2.2f}), Wait(2.5f),
                                            TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.0f, 1.2f})};
    return {
        {23, shelfWin, fishFirst, "die"},
        {24, {Wait(0.5f), TapOn({1.0f, -3.0f}), Wait(4.0f), TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.0f, 0.6f})}, fishFirst, "die"},
        {25, {Wait(0.5f), TapOn({1.2f, 1.0f}), Wait(2.0f), TapOn({1.0f, 2.2f}), Wait(2.5f), TapOn({-1.0f, -1.6f}), Wait(1.5f),
              TapOn({-1.0f, 1.2f})},
             {Wait(0.5f), TapOn({1.0f, 2.2f})}, "dieIce"},
        // The poison let go first eats the thin lava under it and comes down alone onto the snake.
        {26, {Wait(0.5f), TapOn({1.0f, -3.0f}), Wait(3.0f), TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.0f, 0.6f})},
             {Wait(0.5f), TapOn({1.0f, -2.4f}), Wait(2.0f), TapOn({1.0f, -3.0f}), Wait(2.5f), TapOn({-1.0f, -1.6f})}, "die"},
        // The poison comes down onto the frozen liquid, then both onto the ice fish; the frozen
        // liquid alone does nothing to it.
        {27, {Wait(0.5f), TapOn({1.0f, -2.4f}), Wait(1.0f), TapOn({1.0f, -3.0f}), Wait(4.0f), TapOn({-1.0f, -1.6f}), Wait(1.5f),
              TapOn({-1.0f, 0.6f})},
             {Wait(0.5f), TapOn({1.0f, -3.0f}), Wait(2.5f), TapOn({-1.0f, -1.6f})}, "die"},
        {28, {Wait(0.5f), TapOn({1.0f, -1.6f}), Wait(1.0f), TapOn({-1.0f, 0.6f})}, {Wait(0.5f), TapOn({-1.0f, -1.6f})}, "die"},
        {29, chuteWin, {Wait(0.5f), TapOn({1.0f, 2.2f})}, "die"},
        {30, {Wait(0.5f), TapOn({1.0f, -1.0f}), Wait(2.0f), TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.0f, 0.6f})}, fishFirst, "die"},
        {31, {Wait(0.5f), TapOn({0.5f, -0.3f})}, {Wait(0.5f), TapOn({0.5f, -1.6f})}, "die"},
        {32, chuteWin, {Wait(0.5f), TapOn({1.0f, 2.2f})}, "dieFire"},
        {33, chuteWin, {Wait(0.5f), TapOn({1.0f, 2.2f})}, "dieFire"},
        {34, {Wait(0.5f), TapOn({-1.0f, 0.2f})}, {Wait(0.5f), TapOn({-1.0f, 1.6f})}, "dieFire"},
        {35, {Wait(0.5f), TapOn({0.8f, 1.4f})}, {Wait(0.5f), TapOn({1.1f, -1.3f})}, "dieFire"},
        {36, {Wait(0.5f), TapOn({0.55f, 2.95f})}, {Wait(0.5f), TapOn({1.1f, -1.3f})}, "diePosion"},
        {37, {Wait(0.5f), Across(0.5f, 1.5f, -0.3f), Wait(2.0f), TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.5f, 1.6f})},
             {Wait(0.5f), Across(-1.5f, -0.5f, 1.0f)}, "dieFire"},
        {38, {Wait(0.5f), TapOn({1.3f, 4.2f}), Wait(1.0f), TapOn({1.3f, -1.4f}), Wait(2.5f), TapOn({-1.3f, -2.0f}), Wait(1.5f),
              TapOn({-1.3f, 0.2f})},
             {Wait(0.5f), TapOn({-1.3f, -2.0f})}, "die"},
        {39, {Wait(0.5f), TapOn({-1.0f, 2.2f}), Wait(0.05f), TapOn({1.0f, 1.2f}), Wait(3.0f), TapOn({-1.1f, -3.2f})},
             {Wait(0.5f), TapOn({1.0f, 1.2f}), Wait(0.5f), TapOn({-1.0f, 2.2f}), Wait(3.0f), TapOn({-1.1f, -3.2f})}, "die"},
        {40, {Wait(1.5f), TapOn({1.0f, -1.0f}), Wait(2.5f), TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.0f, 0.6f})},
             {Wait(0.8f), TapOn({1.0f, -1.0f}), Wait(1.5f), TapOn({-1.0f, -1.6f}), Wait(1.5f), TapOn({-1.0f, 0.6f})}, "die"},
    };
}

class EnemyLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnemyLevel, TheSolutionWinsAndTheWrongMoveLoses) {
    const LevelCase& c = GetParam();
    ExpectSolvedAndLost(c.level, c.solution, c.wrong, c.wrongDeath);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyLevel, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LevelCase>& i) { return "Level" + std::to_string(i.param.level); });

// The pacing crab also chases a fish let down before the rock has crushed it.
TEST(EnemyLevelChase, TheFishLetDownFirstIsCaught) {
    for (const LevelCase& c : Cases())
        if (c.level == 29) ExpectSolvedAndLost(29, c.solution, {Wait(0.5f), TapOn({-1.0f, -1.6f})}, "die");
}

// The big rock and then the fish go through one port within 0.25 s, and each comes out of the
// other at the size it went in with.
TEST(EnemyLevelPort, RockAndFishShareOnePortEachAtItsOwnScale) {
    std::vector<PlayStep> solution;
    for (const LevelCase& c : Cases())
        if (c.level == 39) solution = c.solution;
    Platform::Vector3 rock{}, fish{};
    RunOptions o;
    o.atEnd = [&](Platform::Engine& engine) {
        rock = engine.FindFirstObjectOfType<RockItem>()->GetTransform().LocalScale();
        fish = engine.FindFirstObjectOfType<Quellbrook::Unit::Player>()->GetTransform().LocalScale();
    };
    LevelRunResult r = PlayWholeLevel(39, solution, o);
    ASSERT_EQ(r.error, "");
    std::vector<int> teleports;
    for (const std::string& line : r.log)
        if (line.ends_with(" sound Teleport")) teleports.push_back(std::stoi(line));
    ASSERT_EQ(teleports.size(), 2u) << LogText(r);
    EXPECT_LE(teleports[1] - teleports[0], 15) << LogText(r);
    EXPECT_FLOAT_EQ(rock.x, 1.5f);
    EXPECT_FLOAT_EQ(rock.y, 1.5f);
    EXPECT_FLOAT_EQ(std::abs(fish.x), 1.0f);
    EXPECT_FLOAT_EQ(fish.y, 1.0f);
}

// For authoring: prints both runs of the level named by QUELLBROOK_LEVEL and writes their end
// pictures under /tmp/quellbrook_levels (run with --gtest_also_run_disabled_tests).
TEST(EnemyLevelAuthoring, DISABLED_ShowOne) {
    const char* which = std::getenv("QUELLBROOK_LEVEL");
    for (const LevelCase& c : Cases()) {
        if (which != nullptr && std::to_string(c.level) != which) continue;
        for (int wrong = 0; wrong < 2; ++wrong) {
            RunOptions o;
            if (const char* s = std::getenv("QUELLBROOK_SECONDS")) o.seconds = std::strtof(s, nullptr);
            o.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + (wrong ? "_wrong.png" : "_win.png");
            LevelRunResult r = PlayWholeLevel(c.level, wrong ? c.wrong : c.solution, o);
            std::printf("level %d %s: error \"%s\" win %d lose %d death %s\n%s", c.level, wrong ? "wrong" : "solution",
                        r.error.c_str(), r.winFrame, r.loseFrame, r.death.c_str(), LogText(r).c_str());
        }
    }
}

}  // namespace
}  // namespace LevelTests
