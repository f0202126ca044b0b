#pragma once
// The game's window (portrait phone shape, resizable). Opening one that the machine cannot
// give raises WindowError with SDL's reason.
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace Platform {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    int Width() const;
    int Height() const;
    std::uint32_t Id() const;

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace Platform
