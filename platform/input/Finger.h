#pragma once
// A finger on the screen as touch code sees it. Multi-touch stays off, so there is one: the
// primary pointer (the left mouse button or the first touch), index 0.
#include "platform/core/Vector.h"

namespace Platform {

struct Finger {
    /// Which finger; 0 is the primary pointer.
    int index = 0;
    /// Where it is now, in screen pixels from the bottom left, y up.
    Vector2 screenPosition;
    /// Where it went down, in screen pixels.
    Vector2 startScreenPosition;
    /// Whether it is on the screen (false once lifted).
    bool down = false;
};

}  // namespace Platform
