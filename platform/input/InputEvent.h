#pragma once
// One thing the player did, as every input source reports it: the real SDL event queue and
// the scripted source of tests feed the same path.
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace Platform {

// Minimized/Restored and FocusLost/FocusGained are the window's; they pause and focus the engine.
enum class InputEventKind { PointerDown, PointerMove, PointerUp, Text, Key, Quit, Resize, Minimized, Restored, FocusLost, FocusGained };

// Keys the UI acts on.
enum class InputKey { None, Backspace, Delete, Return, Left, Right, Home, End, Escape };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    Vector2 position;      // screen pixels, y up (pointer events)
    bool touch = false;    // from a finger rather than a mouse
    std::string text;      // Text
    InputKey key = InputKey::None;
    int width = 0, height = 0;  // Resize

    static InputEvent Pointer(InputEventKind kind, Vector2 position, bool touch = false) {
        InputEvent e;
        e.kind = kind;
        e.position = position;
        e.touch = touch;
        return e;
    }
    static InputEvent OfText(std::string text) {
        InputEvent e;
        e.kind = InputEventKind::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent Of(InputEventKind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }
    static InputEvent OfKey(InputKey key) {
        InputEvent e;
        e.kind = InputEventKind::Key;
        e.key = key;
        return e;
    }
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends what happened since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Platform
