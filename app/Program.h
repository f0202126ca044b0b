#pragma once
// The program's set-up, shared by main and the tests that run the whole game: the command
// line, the saved-data store, the engine with its modules, the start-up scene (or the level
// --level names) and the frame loop.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/services/VideoOverlay.h"

namespace Platform {
class Engine;
class KeyValueStore;
}  // namespace Platform

namespace Quellbrook::App {

struct ProgramOptions {
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    int level = 0;  // 0: the normal start through the menu
    Platform::UnattendedViewer adViewer = Platform::UnattendedViewer::None;
    float adViewerSeconds = 0.0f;
    // Not on the command line: what tests choose. Sounds on the machine's device and links
    // in the system's opener (both only when a player is in front of a window).
    bool soundDevice = true;
    bool systemLinks = true;
    // SDL's software renderer in the window: the same pixels on every machine.
    bool softwareRender = false;
    // The saved data; none: the SQLite file in the data folder.
    std::shared_ptr<Platform::KeyValueStore> store;
};

// Reads the command line into `options`. False when the program should end at once, with
// `exitCode` (0 after --help, 2 for a bad option; the message is already written).
bool ParseOptions(int argc, char** argv, ProgramOptions& options, int& exitCode);

// The whole program: constructing it sets up the store, the engine and its modules (an
// error that keeps the game from running is thrown); Start loads the first scene.
class Program {
public:
    explicit Program(ProgramOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform::Engine& GetEngine() { return *engine_; }
    const ProgramOptions& Options() const { return options_; }

    // The start-up scene, or with --level the level alone in the play scene. False (the
    // message written) when the game cannot start.
    bool Start();
    // Frames until the player quits or --frames have run: fixed steps at the target rate
    // when headless, the wall clock in a window. The program's exit code.
    int Run();

private:
    bool PreloadLevel(int level);

    ProgramOptions options_;
    std::unique_ptr<Platform::Engine> engine_;
};

// What main does: parse, set up, start and run; the exit code.
int RunProgram(int argc, char** argv);

// Thrown by Program when no window can be opened; main suggests --headless.
struct NoWindow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace Quellbrook::App
