#pragma once
// A left-button event put on SDL's own queue, as the window system would deliver it, for
// real-window tests. Pixels count from the window's top-left corner.
#include <SDL.h>

// True when SDL took the event.
inline bool PushLeftButton(SDL_Window* window, Uint32 type, int x, int yDown) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = yDown;
    return SDL_PushEvent(&e) == 1;
}
