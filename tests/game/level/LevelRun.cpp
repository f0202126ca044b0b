/*
 * Plays a whole level from a list of taps, swipes and pauses, and gives back what happened as a
 * log, a win or lose frame and a hash of the bodies. A run first resets the shared game data,
 * store and random source, then starts the real scene, queues the script and steps at a fixed rate
 * until the outcome or the time limit. Two runs with the same steps can therefore be compared
 * exactly, and ExpectSolvedAndLost relies on this. The data, store and sound event are global, so
 * runs must follow one another and not overlap.
 */
#include "tests/game/level/LevelRun.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "game/level/LevelRoot.h"
#include "game/level/LevelSounds.h"
#include "game/level/Player.h"
#include "kits/common/Random.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

namespace LevelTests {

namespace {

using Quellbrook::EGameState;
using Quellbrook::Controller::Gamemanager;

// The result depends on the order of the values, so the same numbers mixed in another order give
// another hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Takes the raw bits of each position, so even a difference in the last digit of a float shows.
// The active flag is mixed in as well: a body switched off where it stands changes the hash.
std::uint64_t BodyHash(Platform::Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto* b : engine.FindObjectsOfType<Platform::Rigidbody2D>(true)) {
        Platform::Vector3 p = b->GetTransform().Position();
        h = Mix(h, std::bit_cast<std::uint32_t>(p.x));
        h = Mix(h, std::bit_cast<std::uint32_t>(p.y));
        h = Mix(h, b->GetSceneObject().IsActiveInHierarchy() ? 1u : 0u);
    }
    return h;
}

// With QUELLBROOK_RUN_RECORD naming a file, every run adds a line to it: the level, its
// frames, the body hash and a digest of the log. Two builds' records compared line by line
// show whether a change to the engine moved anything in play.
void Record(int number, const LevelRunResult& r) {
    const char* path = std::getenv("QUELLBROOK_RUN_RECORD");
    if (path == nullptr || *path == '\0') return;
    // The digest runs on across lines without marking where they end, and the number of lines is
    // written beside it.
    std::uint64_t digest = 1469598103934665603ull;
    for (const std::string& line : r.log)
        for (unsigned char ch : line) digest = Mix(digest, ch);
    // Opened for appending and closed at the end of the statement, so each run adds its line to
    // those before it.
    std::ofstream(path, std::ios::app) << "level " << number << " frames " << r.frames << " hash " << r.bodyHash
                                       << " log " << digest << " lines " << r.log.size() << "\n";
}

// Needs a main camera, so it is called only once the level is in play. The whole script is
// converted at that moment, and later camera movement does not shift its points.
Platform::Vector2 Screen(Platform::Vector2 world) {
    Platform::Camera* cam = Platform::Camera::Main();
    Platform::Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

}  // namespace

LevelRunResult PlayWholeLevel(int number, const std::vector<PlayStep>& steps, const RunOptions& options) {
    const float seconds = options.seconds;
    LevelRunResult r;
    auto store = std::make_shared<Platform::MemoryStore>();
    Platform::Prefs::Use(store);
    Quellbrook::Data::Data::Reset();
    Quellbrook::Data::DataHander::Reset();
    // The order holds just the wanted level at index 0, so the game manager starts with it.
    Quellbrook::Data::Data::levelList = std::vector<int>{number};
    Quellbrook::Data::Data::currentLevelIndex = 0;
    Velmo::Common::Rand::ThreadSafe().Reinitialise(20260315);
    {
        Platform::Engine engine;
        engine.SetTargetFrameRate(60);
        auto& render = engine.AddModule<Platform::RenderModule>(Platform::RenderOptions{
            .target = options.screenshot.empty() ? Platform::RenderTarget::Null : Platform::RenderTarget::OffScreen});
        auto& input = engine.AddModule<Platform::InputModule>();
        Platform::FixedStepDriver driver(engine);
        int frame = 0;
        // Sounds arrive during a step and carry the number from before it, while state and
        // animation notes are written after the count goes up. In the same step a sound may read
        // 12 and the state change 13.
        auto note = [&](const std::string& what) { r.log.push_back(std::to_string(frame) + " " + what); };
        Platform::Action<const std::string&> onSound([&](const std::string& s) { note("sound " + s); });
        Quellbrook::Core::LevelSounds::Requested().Add(onSound);
        try {
            engine.LoadSceneNow("GamePlay");
            Gamemanager* gm = nullptr;
            for (int i = 0; i < 30; ++i) {
                driver.Step();
                ++frame;
                gm = Gamemanager::FindInstance();
                if (gm != nullptr && gm->State() == EGameState::Play) break;
            }
            if (gm == nullptr || gm->State() != EGameState::Play) {
                r.error = "the level did not start";
            } else {
                auto* fish = engine.FindFirstObjectOfType<Quellbrook::Unit::Player>();
                // Queue the whole script; it is handed out one frame at a time.
                Platform::ScriptedInput& script = input.Script();
                for (const PlayStep& s : steps) {
                    if (s.kind == PlayStep::Tap) {
                        // A step without points makes at() throw, and the catch below turns that
                        // into the run's error.
                        script.TapAt(Screen(s.points.at(0)));
                    } else if (s.kind == PlayStep::Swipe) {
                        script.Press(Screen(s.points.at(0)));
                        std::vector<Platform::Vector2> path;
                        // The first point is the press, so the drag starts at the second. Points
                        // A, B, C become press A, drag through B and C, release.
                        for (size_t i = 1; i < s.points.size(); ++i) path.push_back(Screen(s.points[i]));
                        script.DragAlong(path);
                        script.Release();
                    } else {
                        script.Idle(s.frames);
                    }
                }
                EGameState last = gm->State();
                std::string lastAnimation;
                // Counted from the first frame of play. With 20 s and a start after 5 frames the
                // limit is 5 + 1200 = 1205.
                const int limit = frame + static_cast<int>(seconds * 60.0f);
                // Stays at -1 until the state first changes, then marks the end 60 frames later. A
                // change at frame 300 ends the run at 360, and later changes do not move it.
                int after = -1;
                const int start = frame;
                while (frame < limit && (after < 0 || frame < after)) {
                    if (!options.screenshot.empty() &&
                        (frame - start == options.screenshotFrame || frame + 1 == limit || frame + 1 == after))
                        render.RequestCapture(options.screenshot);
                    driver.Step();
                    ++frame;
                    if (gm->State() != last) {
                        last = gm->State();
                        note("state " + std::to_string(static_cast<int>(last)));
                        if (last == EGameState::Win && r.winFrame < 0) r.winFrame = frame;
                        if (last == EGameState::Lose && r.loseFrame < 0) r.loseFrame = frame;
                        if (after < 0) after = frame + 60;
                    }
                    if (fish != nullptr && fish->Skeleton() != nullptr) {
                        const std::string& a = fish->Skeleton()->AnimationName();
                        if (a != lastAnimation) {
                            lastAnimation = a;
                            note("fish " + a);
                        }
                    }
                }
                // The animation showing when the run ends, up to a second after the loss.
                if (r.loseFrame >= 0) r.death = lastAnimation;
            }
        } catch (const std::exception& e) {
            r.error = e.what();
        }
        r.frames = frame;
        // Taken before atEnd, so nothing the callback does can alter it.
        r.bodyHash = BodyHash(engine);
        if (options.atEnd && r.error.empty()) options.atEnd(engine);
        // The listener refers to locals of this function, so it must go before they do. An
        // exception is caught above and still leads here.
        Quellbrook::Core::LevelSounds::Requested().Remove(onSound);
    }
    Platform::Prefs::Use(nullptr);
    Record(number, r);
    return r;
}

std::string LogText(const LevelRunResult& r) {
    std::string s;
    for (const auto& l : r.log) s += "  " + l + "\n";
    return s;
}

// Plays each script twice and expects the same log and hash. An empty wrongDeath means that the
// wrong move must neither win nor lose. Otherwise the fish must die with that animation.
void ExpectSolvedAndLost(int number, const std::vector<PlayStep>& solution, const std::vector<PlayStep>& wrong,
                         const std::string& wrongDeath) {
    LevelRunResult win = PlayWholeLevel(number, solution);
    ASSERT_EQ(win.error, "");
    EXPECT_GE(win.winFrame, 0) << "no win in 20 s:\n" << LogText(win);
    EXPECT_LT(win.loseFrame, 0) << LogText(win);
    LevelRunResult again = PlayWholeLevel(number, solution);
    EXPECT_EQ(again.log, win.log);
    EXPECT_EQ(again.bodyHash, win.bodyHash);

    LevelRunResult lose = PlayWholeLevel(number, wrong);
    ASSERT_EQ(lose.error, "");
    EXPECT_LT(lose.winFrame, 0) << "the wrong move won:\n" << LogText(lose);
    if (wrongDeath.empty()) {
        EXPECT_LT(lose.loseFrame, 0) << LogText(lose);
    } else {
        EXPECT_GE(lose.loseFrame, 0) << LogText(lose);
        EXPECT_EQ(lose.death, wrongDeath) << LogText(lose);
    }
    LevelRunResult loseAgain = PlayWholeLevel(number, wrong);
    EXPECT_EQ(loseAgain.log, lose.log);
    EXPECT_EQ(loseAgain.bodyHash, lose.bodyHash);
}

}  // namespace LevelTests
