// Every level is played through the real input path: its solution wins within 20 s with no
// death, its wrong move gives its death (or, for a spill, no win), and each run repeats
// exactly.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/level/LevelRun.h"

namespace LevelTests {
namespace {

struct LevelCase {
    int level;
    std::vector<PlayStep> solution;
    std::vector<PlayStep> wrong;
    // The fish's death animation after the wrong move; empty: a spill, no win by 20 s.
    std::string wrongDeath;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

std::vector<LevelCase> Cases() {
    return {
        {1, {WaitSeconds(0.5f), TapOn({-1.2f, 0.0f})},
            {WaitSeconds(0.5f), TapOn({1.2f, 0.0f}), WaitSeconds(10.0f), TapOn({-1.2f, 0.0f})},
            ""},
        // Swiped rather than tapped: the door pin is the only one the stroke crosses. The
        // lower pin first drops its cup of lava down the ramp onto the fish.
        {2, {WaitSeconds(0.5f), SwipeThrough({{0.9f, 1.8f}, {0.9f, 1.5f}, {0.9f, 1.2f}, {0.9f, 1.0f}})},
            {WaitSeconds(0.5f), TapOn({0.2f, 0.5f})},
            "dieFire"},
        {3, {WaitSeconds(0.5f), TapOn({0.3f, -0.6f}), WaitSeconds(1.0f), TapOn({0.3f, 1.1f})},
            {WaitSeconds(0.5f), TapOn({0.3f, -0.6f}), WaitSeconds(1.5f), TapOn({-0.9f, -0.6f}), WaitSeconds(1.5f),
             TapOn({0.3f, 1.1f})},
            ""},
        {4, {WaitSeconds(0.5f), TapOn({0.3f, 1.6f}), WaitSeconds(4.0f), TapOn({0.3f, -1.0f})},
            {WaitSeconds(0.5f), TapOn({0.3f, -1.0f})},
            "dieFire"},
        {6, {WaitSeconds(0.5f), TapOn({0.3f, 1.6f}), WaitSeconds(4.0f), TapOn({-0.2f, -1.0f})},
            {WaitSeconds(0.5f), TapOn({-0.2f, -1.0f})},
            "dieFire"},
        {5, {WaitSeconds(0.5f), TapOn({0.3f, 2.0f}), WaitSeconds(3.0f), TapOn({-0.3f, 0.4f}), WaitSeconds(3.0f),
             TapOn({0.3f, -1.3f})},
            {WaitSeconds(0.5f), TapOn({0.3f, -1.3f})},
            "dieFire"},
        {7, {WaitSeconds(0.5f), TapOn({-0.8f, 0.4f})},
            {WaitSeconds(0.5f), TapOn({0.1f, -3.0f})},
            "diePosion"},
        {8, {WaitSeconds(0.5f), TapOn({0.9f, 1.0f})},
            {WaitSeconds(0.5f), TapOn({-1.2f, -2.0f})},
            "diePosion"},
        {9, {WaitSeconds(0.5f), TapOn({0.3f, 1.6f}), WaitSeconds(4.0f), TapOn({0.3f, -1.0f})},
            {WaitSeconds(0.5f), TapOn({0.3f, -1.0f})},
            "dieIce"},
        {10, {WaitSeconds(0.5f), TapOn({0.3f, 1.6f}), WaitSeconds(4.0f), TapOn({0.3f, -1.0f})},
             {WaitSeconds(0.5f), TapOn({0.3f, -1.0f})},
             "dieIce"},
        // The stoppable water pin is sent back a third of a second into its move, then pulled again.
        {11, {WaitSeconds(0.5f), TapOn({0.6f, 1.6f}), {PlayStep::Wait, {}, 18}, TapOn({0.6f, 1.6f}), WaitSeconds(3.0f),
              TapOn({0.6f, 1.6f}), WaitSeconds(3.0f), TapOn({0.3f, -1.0f})},
             {WaitSeconds(0.5f), TapOn({0.3f, -1.0f})},
             "dieFire"},
        {12, {WaitSeconds(0.5f), SwipeThrough({{-0.3f, 1.9f}, {0.0f, 1.6f}, {0.3f, 1.3f}}), WaitSeconds(4.0f),
              TapOn({0.0f, -1.0f})},
             {WaitSeconds(0.5f), TapOn({0.0f, -1.0f})},
             "dieFire"},
        // The water's pin bounces off the blocker first.
        {13, {WaitSeconds(0.5f), TapOn({1.6f, 0.9f}), WaitSeconds(1.5f), TapOn({-1.1f, 1.8f}), WaitSeconds(3.0f),
              TapOn({1.6f, 0.9f})},
             {WaitSeconds(0.5f), TapOn({-0.7f, -3.2f})},
             "diePosion"},
        {14, {WaitSeconds(0.5f), TapOn({0.3f, 1.8f}), WaitSeconds(3.0f), TapOn({-0.3f, 0.2f}), WaitSeconds(3.0f),
              TapOn({0.3f, -1.5f})},
             {WaitSeconds(0.5f), TapOn({0.3f, -1.5f})},
             "dieFire"},
    };
}

class WholeLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WholeLevel, TheSolutionWinsAndTheWrongMoveLoses) {
    const LevelCase& c = GetParam();
    ExpectSolvedAndLost(c.level, c.solution, c.wrong, c.wrongDeath);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeLevel, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LevelCase>& i) { return "Level" + std::to_string(i.param.level); });

}  // namespace
}  // namespace LevelTests

namespace LevelTests {
namespace {

// For authoring: writes each level's first frames and its solved end as pictures under
// /tmp/quellbrook_levels (run with --gtest_also_run_disabled_tests).
TEST(LevelPictures, DISABLED_WriteEachLevel) {
    for (const LevelCase& c : Cases()) {
        RunOptions start;
        start.seconds = 0.2f;
        start.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + "_start.png";
        PlayWholeLevel(c.level, {}, start);
        RunOptions end;
        end.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + "_end.png";
        PlayWholeLevel(c.level, c.solution, end);
    }
}

}  // namespace
}  // namespace LevelTests
