/*
 * Picks SDL's clipboard or the in-memory text anew on each call, by whether SDL's video system is
 * up at that moment.
 */
#include "platform/ui/Clipboard.h"

#include <mutex>

#include <SDL.h>

namespace Platform::Clipboard {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::string& Memory() {
    static std::string text;
    return text;
}
bool UseSdl() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void SetText(const std::string& text) {
    // When SDL refuses the text, it goes to memory instead.
    if (UseSdl() && SDL_SetClipboardText(text.c_str()) == 0) return;
    std::lock_guard lock(Mutex());
    Memory() = text;
}

std::string GetText() {
    if (UseSdl() && SDL_HasClipboardText() == SDL_TRUE) {
        char* t = SDL_GetClipboardText();
        std::string out = t != nullptr ? t : "";
        // SDL hands over a copy that the caller must free.
        SDL_free(t);
        return out;
    }
    std::lock_guard lock(Mutex());
    return Memory();
}

}  // namespace Platform::Clipboard
