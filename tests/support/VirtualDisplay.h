#pragma once
// A virtual X display (Xvfb) for one test: started on a free display number, used through
// DISPLAY, stopped afterwards. Start() reports why it could not run, so the test can skip.
// Test programs that may run at once start from different display numbers.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QUELLBROOK_DISPLAY_LSAN 1
#endif

extern char** environ;

class VirtualDisplay {
public:
    // Empty when the display runs; otherwise why not.
    std::string Start(int firstDisplay) {
        namespace fs = std::filesystem;
        int display = firstDisplay + static_cast<int>(getpid() % 400);
        while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) || fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
            ++display;
        const std::string name = ":" + std::to_string(display);
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "800x1100x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pid_ = -1;
            return "Xvfb is not installed here (Debian's xvfb package)";
        }
        const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 200 && !fs::exists(socket); ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return "Xvfb could not start on " + name;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!fs::exists(socket)) return "Xvfb did not come up on " + name;
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
#ifdef QUELLBROOK_DISPLAY_LSAN
        // The X and D-Bus client libraries SDL loads keep a few hundred bytes they never free
        // and unload before a leak report could name them; what is allocated while a window is
        // open is not counted. The render and UI tests check the same code without a window.
        __lsan_disable();
        lsanDisabled_ = true;
#endif
        return {};
    }
    ~VirtualDisplay() { Stop(); }
    // Stops the display; call it after everything that draws into it is gone.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        unsetenv("SDL_VIDEODRIVER");
#ifdef QUELLBROOK_DISPLAY_LSAN
        if (lsanDisabled_) __lsan_enable();
        lsanDisabled_ = false;
#endif
    }

private:
    pid_t pid_ = -1;
    bool lsanDisabled_ = false;
};
