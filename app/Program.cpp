/*
 * Turns a command line into a running game and a process exit code. RunProgram fills a
 * ProgramOptions through ParseOptions, builds a Program from it, then calls Start and Run, in that
 * order. The constructor puts the saved-data store and the game backend in use before it adds the
 * engine modules that follow them, and Start and Run both work on the one engine it made. Failures
 * come back as a false return with the message already printed, or as an exception that RunProgram
 * prints; either way the exit code is not zero.
 */
#include "app/Program.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/flow/Data.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"
#include "platform/services/ExternalLinks.h"
#include "platform/services/LocalGameBackend.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/EventSystem.h"

namespace Quellbrook::App {

namespace {

constexpr const char* kStartupScene = "Startup";
constexpr const char* kGamePlayScene = "GamePlay";

const char* kUsage =
    "Usage: quellbrook [options]\n"
    "  --help            show this text\n"
    "  --headless        run without a window (frames advance at the target rate, without waiting)\n"
    "  --frames N        stop after N frames\n"
    "  --screenshot FILE write the last frame to FILE as PNG (needs --frames N, N >= 1;\n"
    "                    headless runs draw into an off-screen picture)\n"
    "  --data-dir DIR    keep saved data in DIR (default: $XDG_DATA_HOME/quellbrook)\n"
    "  --assets DIR      read authored data from DIR (default: the repository's assets/)\n"
    "  --level N         play level N at once, skipping the menu (the saved level order is\n"
    "                    left as it is)\n"
    "  --ad-viewer MODE  how full-screen ads end without a player: \"watch\" (to the end, then\n"
    "                    closed 0.5 s later) or a number of seconds after which it is closed\n";

}  // namespace

// Reads the arguments from left to right into plain fields, so a repeated option keeps its last
// value: --frames 5 --frames 9 leaves 9. Fields read before a bad option stay changed when this
// returns false. exitCode is written on each false return and left alone on success.
bool ParseOptions(int argc, char** argv, ProgramOptions& o, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop's own ++i then
        // steps past both. The text is taken as it stands, even when it begins with dashes. A null
        // result means the message and exitCode are already set, and the caller only has to
        // return.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quellbrook: %s needs a value\n%s", name, kUsage);
                exitCode = 2;
                return nullptr;
            }
            const char* v = argv[++i];
            // An empty folder or file name would quietly mean "here" or nothing at all.
            if (*v == '\0') {
                std::fprintf(stderr, "quellbrook: %s needs a value, not an empty text\n%s", name, kUsage);
                exitCode = 2;
                return nullptr;
            }
            return v;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            long n = -1;
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
            // from_chars stops at the first character that is not part of the number and still
            // reports success, so "12x" gives 12 with p on the x; the test for the closing zero
            // rejects it. A number too large for long comes back in ec, and "-3" parses but fails
            // the last test. Zero is accepted and runs no frames.
            if (ec != std::errc() || *p != '\0' || n < 0) {
                std::fprintf(stderr, "quellbrook: --frames needs a whole number, not \"%s\"\n", v);
                exitCode = 2;
                return false;
            }
            o.frames = n;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v) return false;
            int n = 0;
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
            // Zero is refused here because a level of 0 in the options stands for the normal
            // start.
            if (ec != std::errc() || *p != '\0' || n < 1) {
                std::fprintf(stderr, "quellbrook: --level needs a level number from 1, not \"%s\"\n", v);
                exitCode = 2;
                return false;
            }
            o.level = n;
        } else if (a == "--assets") {
            const char* v = value("--assets");
            if (!v) return false;
            o.assets = v;
        } else if (a == "--ad-viewer") {
            const char* v = value("--ad-viewer");
            if (!v) return false;
            std::string_view mode = v;
            double seconds = -1.0;
            auto [p, ec] = std::from_chars(mode.data(), mode.data() + mode.size(), seconds);
            // The text has already been tried as a number, but for "watch" that result is ignored.
            // The range test also turns away "nan" and "inf", which from_chars can read as
            // doubles: each comparison with NaN is false, and infinity is above 3600.
            if (mode == "watch") {
                o.adViewer = Platform::UnattendedViewer::Watch;
            } else if (ec == std::errc() && p == mode.data() + mode.size() && seconds >= 0.0 && seconds <= 3600.0) {
                o.adViewer = Platform::UnattendedViewer::CloseAfter;
                o.adViewerSeconds = static_cast<float>(seconds);
            } else {
                std::fprintf(stderr, "quellbrook: --ad-viewer needs \"watch\" or a number of seconds, not \"%s\"\n", v);
                exitCode = 2;
                return false;
            }
        } else {
            std::fprintf(stderr, "quellbrook: unknown option \"%s\"\n%s", argv[i], kUsage);
            exitCode = 2;
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order. Without --frames
    // the count is still -1 and fails too, because Run must know which frame is the last to
    // capture it.
    if (!o.screenshot.empty() && o.frames < 1) {
        std::fprintf(stderr, "quellbrook: --screenshot needs --frames N with N at least 1\n");
        exitCode = 2;
        return false;
    }
    // Sounds and links reach the machine only when a player is in front of a window.
    o.soundDevice = o.systemLinks = !o.headless;
    return true;
}

Program::Program(ProgramOptions options) : options_(std::move(options)) {
    // The folder has to be set before StoreFile is asked for the path below, or --data-dir would
    // not decide where the store is opened.
    if (!options_.dataDir.empty()) Platform::DataDirectory::Set(options_.dataDir);
    Platform::Prefs::Use(options_.store ? options_.store
                                        : std::make_shared<Platform::SqliteStore>(Platform::DataDirectory::StoreFile()));
    try {
        Platform::EngineOptions engineOptions;
        if (!options_.assets.empty()) engineOptions.assetsRoot = options_.assets;
        engine_ = std::make_unique<Platform::Engine>(engineOptions);
        Platform::Engine& engine = *engine_;
        engine.SetTargetFrameRate(60);
        engine.AddModule<Platform::AudioModule>(Platform::AudioOptions{.device = options_.soundDevice});
        if (options_.systemLinks) Platform::ExternalLinks::UseSystemOpener();
        // The leaderboard's backend: a stand-in on the data folder, until an online one is wired.
        Platform::GameBackend::Use(Platform::LocalGameBackend::OpenForProgram());

        Platform::RenderOptions render;
        // Headless without a screenshot draws to the null target, headless with one draws off
        // screen so there is a picture to save, and any other run uses the window, with or without
        // a screenshot.
        render.target = options_.headless
                            ? (options_.screenshot.empty() ? Platform::RenderTarget::Null : Platform::RenderTarget::OffScreen)
                            : Platform::RenderTarget::Window;
        render.software = options_.softwareRender;
        // Only a WindowError becomes NoWindow, which RunProgram answers with its own advice. The
        // new exception still passes through the outer catch, so the clean-up below runs for it as
        // well.
        try {
            engine.AddModule<Platform::RenderModule>(render);
        } catch (const Platform::WindowError& e) {
            throw NoWindow(e.what());
        }
        engine.AddModule<Platform::InputModule>();
        engine.AddModule<Platform::EventSystem>();
        if (options_.adViewer != Platform::UnattendedViewer::None)
            engine.AddModule<Platform::VideoOverlay>().SetUnattended(options_.adViewer, options_.adViewerSeconds);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the same three steps are
        // repeated here in the same order. Keep the two in step when something new is put in use.
        engine_.reset();
        Platform::GameBackend::Use(nullptr);
        Platform::Prefs::Use(nullptr);
        throw;
    }
}

Program::~Program() {
    // The engine goes first, while the backend and the store are still in use, so that whatever
    // its modules and objects do as they are torn down can still reach them.
    engine_.reset();
    Platform::GameBackend::Use(nullptr);
    Platform::Prefs::Use(nullptr);
}

// Loads the level's template now, so a level that is missing or broken ends the run before
// anything starts; the loaded template stays cached for the game's own load.
bool Program::PreloadLevel(int level) {
    const std::string address = "level_" + std::to_string(level);
    Platform::Assets& assets = engine_->GetAssets();
    auto task = assets.LoadTemplateAsync(address);
    assets.AwaitReads();
    // No frame is running yet to empty the main-thread queue, so work the finished reads left
    // there is run by hand before waiting on the task. A failed load then shows up as an exception
    // from Wait.
    engine_->GetMainThreadQueue().Drain();
    try {
        task.Wait();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quellbrook: level %d cannot be played: %s\n", level, e.what());
        return false;
    }
}

bool Program::Start() {
    if (options_.level > 0 && !PreloadLevel(options_.level)) return false;
    // Without its start-up scene the game is not running: say so to scripts and CI.
    if (!engine_->LoadSceneNow(kStartupScene)) return false;
    if (options_.level > 0) {
        // What the start-up scene leaves surviving (the sound managers) stays; the level is
        // played on its own, in memory only, and nothing saves this order.
        Quellbrook::Data::Data::levelList = std::vector<int>{options_.level};
        // The index is a position in the list and not a level number: with --level 7 the list is
        // {7} and index 0 selects level 7. Both are set before the play scene loads.
        Quellbrook::Data::Data::currentLevelIndex = 0;
        engine_->LoadSceneNow(kGamePlayScene);
    }
    return true;
}

int Program::Run() {
    Platform::Engine& engine = *engine_;
    // The constructor adds the input and render modules on each path that does not throw, so
    // neither lookup is tested for null.
    auto& input = *engine.FindModule<Platform::InputModule>();
    auto* render = engine.FindModule<Platform::RenderModule>();
    long frame = 0;
    // Decides before a frame whether it runs, and counts it. With --frames 3 the calls see 0, 1
    // and 2 and return true, and the fourth sees 3 and stops. The capture is requested at 2, ahead
    // of the last frame, so that this frame is the one written. A negative limit never stops the
    // run.
    auto keepGoing = [&] {
        if (input.QuitRequested()) return false;
        if (options_.frames >= 0 && frame >= options_.frames) return false;
        if (!options_.screenshot.empty() && frame == options_.frames - 1)
            render->RequestCapture(std::filesystem::path(options_.screenshot));
        ++frame;
        return true;
    };
    if (options_.headless) {
        Platform::FixedStepDriver driver(engine);
        while (keepGoing()) {
            // The rate is read again for each step, so a change made by the game takes effect on
            // the next one. A rate of 0 or less has no usable step length, and 1/60 s stands in
            // for it.
            int fps = engine.TargetFrameRate();
            driver.SetDelta(fps > 0 ? 1.0 / fps : 1.0 / 60.0);
            driver.Step();
        }
    } else {
        Platform::RealClockDriver driver(engine);
        driver.Run(keepGoing);
    }
    // A picture that could not be written turns an otherwise normal run into exit code 1, so a
    // script can tell.
    if (!options_.screenshot.empty() && !render->CaptureError().empty()) return 1;
    return 0;
}

int RunProgram(int argc, char** argv) {
    ProgramOptions options;
    // -1 marks a code that nobody has set; should parsing fail without setting one, the result is
    // 2, as for a bad option.
    int exitCode = -1;
    if (!ParseOptions(argc, argv, options, exitCode)) return exitCode < 0 ? 2 : exitCode;
    try {
        Program program(std::move(options));
        if (!program.Start()) return 1;
        return program.Run();
    } catch (const NoWindow& e) {
        // This handler has to stand before the one for std::exception, which would otherwise catch
        // NoWindow too and drop the advice about --headless.
        std::fprintf(stderr, "quellbrook: %s\nquellbrook: no window can be opened here; run with --headless to play without one\n",
                     e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quellbrook: %s\n", e.what());
        return 1;
    }
}

}  // namespace Quellbrook::App
