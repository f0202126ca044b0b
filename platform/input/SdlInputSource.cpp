/*
 * Translates SDL events into the engine's own, converting positions to pixels with y up. Poll
 * drains the whole queue on each call and drops what has no counterpart. Mouse and touch share the
 * same pointer events, and fingerSet_ with finger_ remembers between polls which finger is
 * driving.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include "platform/render/RenderModule.h"

namespace Platform {

namespace {
Vector2 ScreenSize() {
    if (RenderModule* r = RenderModule::Current()) return r->ScreenSize();
    // Used when there is no render module to ask.
    return {540, 960};
}
// SDL counts rows from the top; the game counts from the bottom.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), ScreenSize().y - static_cast<float>(y)}; }
// SDL gives touch positions as fractions of the window, from the top left. On a 540 by 960 screen,
// (0.5, 0.25) becomes (270, 720).
Vector2 FromTouch(float nx, float ny) {
    Vector2 s = ScreenSize();
    return {nx * s.x, s.y - ny * s.y};
}
// Keypad Enter counts as Return and the Android back button as Escape. Poll drops keys that map to
// None.
InputKey KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return InputKey::Backspace;
        case SDLK_DELETE: return InputKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return InputKey::Return;
        case SDLK_LEFT: return InputKey::Left;
        case SDLK_RIGHT: return InputKey::Right;
        case SDLK_HOME: return InputKey::Home;
        case SDLK_END: return InputKey::End;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return InputKey::Escape;
        default: return InputKey::None;
    }
}
}  // namespace

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    // Without SDL's event subsystem there is no queue to read.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = InputEventKind::Quit;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ev.kind = InputEventKind::Resize;
                        ev.width = e.window.data1;
                        ev.height = e.window.data2;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: ev.kind = InputEventKind::Minimized; break;
                    case SDL_WINDOWEVENT_RESTORED: ev.kind = InputEventKind::Restored; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: ev.kind = InputEventKind::FocusLost; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: ev.kind = InputEventKind::FocusGained; break;
                    // Inside the switch, continue goes on to the next SDL event and so skips the
                    // push_back below; break would send the event out with its default kind,
                    // PointerMove.
                    default: continue;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a touch as mouse events marked SDL_TOUCH_MOUSEID. Skipping
                // them keeps one touch from arriving twice.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
                ev.position = FromWindow(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = InputEventKind::PointerMove;
                ev.position = FromWindow(e.motion.x, e.motion.y);
                break;
            case SDL_FINGERDOWN:
                // The first finger down takes the pointer, and others are ignored until it lifts.
                if (fingerSet_) continue;
                fingerSet_ = true;
                finger_ = static_cast<long long>(e.tfinger.fingerId);
                ev.kind = InputEventKind::PointerDown;
                ev.touch = true;
                ev.position = FromTouch(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // A second finger still resting when the first lifts does not take over: its moves
                // and lift are skipped, and only a new SDL_FINGERDOWN claims the pointer.
                if (!fingerSet_ || static_cast<long long>(e.tfinger.fingerId) != finger_) continue;
                ev.kind = e.type == SDL_FINGERUP ? InputEventKind::PointerUp : InputEventKind::PointerMove;
                // finger_ keeps its old id, which is harmless because fingerSet_ is tested first.
                if (e.type == SDL_FINGERUP) fingerSet_ = false;
                ev.touch = true;
                ev.position = FromTouch(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_TEXTINPUT:
                ev.kind = InputEventKind::Text;
                ev.text = e.text.text;
                break;
            case SDL_KEYDOWN:
                ev.kind = InputEventKind::Key;
                ev.key = KeyOf(e.key.keysym.sym);
                // Repeats of a held key are not filtered, so holding Backspace sends further
                // events.
                if (ev.key == InputKey::None) continue;
                break;
            default:
                continue;
        }
        out.push_back(std::move(ev));
    }
}

}  // namespace Platform
