#pragma once
// Reads SDL's event queue: the left mouse button and the first finger become the primary
// pointer (other fingers are ignored: multi-touch is off), text input and editing keys go to
// the focused input field, closing the window asks the program to quit.
#include "platform/input/InputEvent.h"

namespace Platform {

class SdlInputSource final : public IInputSource {
public:
    void Poll(std::vector<InputEvent>& out) override;

private:
    long long finger_ = -1;  // the finger that drives the pointer, or -1
    bool fingerSet_ = false;
};

}  // namespace Platform
