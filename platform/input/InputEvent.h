#pragma once
// One thing the player did, as every input source reports it: the real SDL event queue and
// the scripted source of tests feed the same path.
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace Platform {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, Text, Key, Quit, Resize };

// Keys the UI acts on.
enum class InputKey { None, Backspace, Delete, Return, Left, Right, Home, End, Escape };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    Vector2 position;      // screen pixels, y up (pointer events)
    bool touch = false;    // from a finger rather than a mouse
    std::string text;      // Text
    InputKey key = InputKey::None;
    int width = 0, height = 0;  // Resize
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends what happened since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Platform
