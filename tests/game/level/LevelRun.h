#pragma once
// Plays a whole level headless the way a player would: the "GamePlay" scene loads level N
// through the game manager, taps and swipes go through the scripted input at the camera's
// screen points, and every frame is a fixed step. The run keeps a frame-stamped log of what
// happened (sounds, the game state, the fish's animations) and a hash of every body's pose.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace Platform {
class Engine;
class FixedStepDriver;
class ScriptedInput;
}  // namespace Platform

namespace LevelTests {

struct LevelRunResult {
    std::vector<std::string> log;
    std::uint64_t bodyHash = 0;
    int winFrame = -1;   // frame of the fish's win, -1 without one
    int loseFrame = -1;  // frame of the fish's death, -1 without one
    std::string death;   // the fish's death animation, empty without one
    int frames = 0;
    std::string error;  // what went wrong before play began
};

// One step of a scripted play: what the player does, then frames of waiting.
struct PlayStep {
    enum Kind { Tap, Swipe, Wait } kind = Wait;
    std::vector<Platform::Vector2> points;  // world points: one for a tap, a path for a swipe
    int frames = 0;                          // frames to wait (Wait), or frames per segment (Swipe)
};

inline PlayStep TapOn(Platform::Vector2 world) { return {PlayStep::Tap, {world}, 0}; }
inline PlayStep SwipeThrough(std::vector<Platform::Vector2> path) { return {PlayStep::Swipe, std::move(path), 0}; }
inline PlayStep WaitSeconds(float s) { return {PlayStep::Wait, {}, static_cast<int>(s * 60.0f + 0.5f)}; }

// Plays level `number` with `steps`, then runs until the fish wins or dies (and one more
// second) or `seconds` of play have passed.
// With `screenshot` set, the run draws off screen and writes the frame `screenshotFrame`
// frames into play (or the last one) there as PNG.
struct RunOptions {
    float seconds = 20.0f;
    std::string screenshot;
    int screenshotFrame = -1;
    // Called with the level still loaded once the run is over, to look at what it left.
    std::function<void(Platform::Engine&)> atEnd;
};
LevelRunResult PlayWholeLevel(int number, const std::vector<PlayStep>& steps, const RunOptions& options);
inline LevelRunResult PlayWholeLevel(int number, const std::vector<PlayStep>& steps) { return PlayWholeLevel(number, steps, RunOptions{}); }

// The frame-stamped log, one line each, for failure messages.
std::string LogText(const LevelRunResult& r);

// What every level promises, as test expectations: `solution` wins within 20 s with no death,
// `wrong` does not win and ends in `wrongDeath` (empty: in no death at all), and each of the
// two runs repeats exactly.
void ExpectSolvedAndLost(int number, const std::vector<PlayStep>& solution, const std::vector<PlayStep>& wrong,
                         const std::string& wrongDeath);

}  // namespace LevelTests
