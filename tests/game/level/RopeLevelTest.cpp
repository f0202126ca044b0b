// The rope levels played through the real input path: strokes are dragged along world
// points carried through the camera, a few hundredths of a unit a frame. The solution wins
// (the win sound, the cheer 45 frames later), the wrong move ends in its death, and every run
// repeats exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/level/LevelRun.h"

namespace LevelTests {
namespace {

using V = Platform::Vector2;

// A stroke through `points`, in steps of at most `step` world units (one a frame).
PlayStep Stroke(std::vector<V> points, float step = 0.08f) {
    // The first point is added as it is, since the loop below adds the end of each leg but not its
    // start. The list must hold at least one point.
    std::vector<V> path{points.front()};
    for (size_t i = 1; i < points.size(); ++i) {
        const V a = points[i - 1], b = points[i];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // Rounding up keeps each step within the limit: a leg of 1.0 at 0.08 gives 12.5, so 13
        // steps of about 0.077. The minimum of 1 avoids a division by zero when two points are
        // equal.
        const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
        // Starts at 1 because the leg's first point is already in the path. At k = n the fraction
        // is exactly 1, so corners are hit without drift.
        for (int k = 1; k <= n; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            path.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return SwipeThrough(std::move(path));
}

// One level with two scripts: the solution must win, and the wrong one must end in the named
// death.
struct RopeLevel {
    int level;
    std::vector<PlayStep> solution;
    std::vector<PlayStep> wrong;
    std::string wrongDeath;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of a
// dump of the raw bytes.
void PrintTo(const RopeLevel& c, std::ostream* os) { *os << "level " << c.level; }

std::vector<RopeLevel> Cases() {
    // Half a second at the start of each script lets the ropes settle before anything is touched.
    const PlayStep settle = WaitSeconds(0.5f);
    return {
        {15, {settle, Stroke({{-0.8f, -0.2f}, {-0.8f, 0.8f}})}, {settle, Stroke({{0.8f, -0.2f}, {0.8f, 0.8f}})}, "dieFire"},
        {16, {settle, Stroke({{1.2f, 1.1f}, {2.0f, 1.1f}})}, {settle, TapOn({-0.8f, 0.8f})}, "dieFire"},
        {17, {settle, TapOn({0.3f, 1.6f}), WaitSeconds(4.0f), Stroke({{0.3f, -1.5f}, {0.3f, -0.5f}})},
         {settle, Stroke({{0.3f, -1.5f}, {0.3f, -0.5f}})}, "dieFire"},
        {18, {settle, Stroke({{0.3f, 1.1f}, {0.3f, 2.1f}}), WaitSeconds(4.0f), Stroke({{0.3f, -1.5f}, {0.3f, -0.5f}})},
         {settle, Stroke({{0.3f, -1.5f}, {0.3f, -0.5f}})}, "dieIce"},
        {19, {settle, Stroke({{-0.5f, -1.6f}, {-0.5f, -0.6f}})}, {settle, TapOn({0.3f, -3.0f})}, "diePosion"},
        {20, {settle, Stroke({{1.5f, 1.9f}, {-0.2f, 1.9f}, {-0.2f, 0.1f}})},
         {settle, Stroke({{1.5f, 1.9f}, {-0.5f, 0.1f}})}, "dieFire"},
        {21, {settle, Stroke({{-1.4f, -0.2f}, {-1.4f, 1.4f}, {1.4f, 1.4f}, {1.4f, -0.2f}})},
         {settle, Stroke({{-2.2f, 0.0f}, {2.2f, 0.6f}})}, "dieFire"},
        {22, {settle, Stroke({{-0.6f, -0.4f}, {-0.6f, 0.6f}})}, {settle, TapOn({2.2f, 0.9f})}, "dieFire"},
    };
}

// Indents the run's log line by line, for use in failure messages.
std::string Log(const LevelRunResult& r) {
    std::string s;
    for (const auto& l : r.log) s += "  " + l + "\n";
    return s;
}

// A log line is a frame number, a space and the event. The whole rest of the line must match, so a
// longer event name with the same beginning does not count. Gives the first match, or -1 if there
// is none.
int FrameOf(const LevelRunResult& r, const std::string& what) {
    for (const auto& l : r.log) {
        const size_t space = l.find(' ');
        if (l.compare(space + 1, std::string::npos, what) == 0) return std::stoi(l.substr(0, space));
    }
    return -1;
}

class RopeLevels : public ::testing::TestWithParam<RopeLevel> {};

// Plays each script twice. The second run is compared with the first and not with stored values,
// so tuning a level does not break the check for repeatability.
TEST_P(RopeLevels, TheSolutionWinsAndTheWrongMoveLoses) {
    const RopeLevel& c = GetParam();
    LevelRunResult win = PlayWholeLevel(c.level, c.solution);
    // A run that reports an error has no useful result, so the test stops here.
    ASSERT_EQ(win.error, "");
    EXPECT_GE(win.winFrame, 0) << "no win in 20 s:\n" << Log(win);
    // A negative frame means that the event did not happen, so a win must come without any loss.
    EXPECT_LT(win.loseFrame, 0) << Log(win);
    const int winSound = FrameOf(win, "sound PlayerWin");
    EXPECT_GE(winSound, 0) << Log(win);
    EXPECT_EQ(FrameOf(win, "sound PlayerYahoo"), winSound + 45) << Log(win);
    LevelRunResult again = PlayWholeLevel(c.level, c.solution);
    EXPECT_EQ(again.log, win.log);
    // The log shows events and their frames; the hash also catches bodies that ended differently
    // without changing an event.
    EXPECT_EQ(again.bodyHash, win.bodyHash);

    LevelRunResult lose = PlayWholeLevel(c.level, c.wrong);
    ASSERT_EQ(lose.error, "");
    EXPECT_LT(lose.winFrame, 0) << "the wrong move won:\n" << Log(lose);
    EXPECT_GE(lose.loseFrame, 0) << Log(lose);
    EXPECT_EQ(lose.death, c.wrongDeath) << Log(lose);
    LevelRunResult loseAgain = PlayWholeLevel(c.level, c.wrong);
    EXPECT_EQ(loseAgain.log, lose.log);
    EXPECT_EQ(loseAgain.bodyHash, lose.bodyHash);
}

// The generator turns the level number into the test's name, such as Level15, so a single level
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Levels, RopeLevels, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RopeLevel>& i) { return "Level" + std::to_string(i.param.level); });

// For authoring: each rope level's first frame, a frame 2.5 s into its solution, its solved
// end and the wrong move's end as pictures under
// /tmp/quellbrook_levels (run with --gtest_also_run_disabled_tests).
TEST(RopeLevelPictures, DISABLED_WriteEachLevel) {
    for (const RopeLevel& c : Cases()) {
        RunOptions start;
        // Played with no input at all, and stopped shortly after the start.
        start.seconds = 0.6f;
        start.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + "_start.png";
        PlayWholeLevel(c.level, {}, start);
        RunOptions mid;
        mid.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + "_mid.png";
        // 150 frames at 60 a second are 2.5 s.
        mid.screenshotFrame = 150;
        PlayWholeLevel(c.level, c.solution, mid);
        RunOptions end;
        end.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + "_end.png";
        PlayWholeLevel(c.level, c.solution, end);
        RunOptions lost;
        lost.screenshot = "/tmp/quellbrook_levels/level_" + std::to_string(c.level) + "_lost.png";
        PlayWholeLevel(c.level, c.wrong, lost);
    }
}

}  // namespace
}  // namespace LevelTests
