#pragma once
// The primary pointer and the keyboard text of one frame. In the input phase it polls its
// sources (SDL's queue when a window is open, a scripted source in tests), then exposes what
// happened this frame: went down, held, released, position, and raises the finger-down and
// finger-up events. Multi-touch stays off: only the first finger drives the pointer.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Engine.h"
#include "platform/input/Finger.h"
#include "platform/input/InputEvent.h"

namespace Platform {

class ScriptedInput;

struct PointerState {
    Vector2 position;
    Vector2 delta;  // moved since the last frame
    bool wentDown = false;
    bool held = false;
    bool released = false;
    bool touch = false;
};

class InputModule final : public EngineModule {
public:
    InputModule();
    ~InputModule() override;

    static InputModule* Current();
    static InputModule& Require();

    const PointerState& Pointer() const { return pointer_; }
    // The primary pointer as a finger: where it is, where it went down, whether it is down.
    const Finger& PrimaryFinger() const { return finger_; }
    // Every event of this frame in order; the UI routes them one by one, so a press and a
    // release within one frame still make a click.
    const std::vector<InputEvent>& FrameEvents() const { return frame_; }
    const std::string& FrameText() const { return text_; }
    bool QuitRequested() const { return quit_; }

    // Raised in the input phase with the pointer's screen position.
    Event<Vector2>& OnFingerDown() { return fingerDown_; }
    Event<Vector2>& OnFingerUp() { return fingerUp_; }

    // The scripted source, made on first use.
    ScriptedInput& Script();
    void AddSource(std::unique_ptr<IInputSource> source) { sources_.push_back(std::move(source)); }

    bool multiTouchEnabled = false;

    void OnInput() override;

private:
    std::vector<std::unique_ptr<IInputSource>> sources_;
    ScriptedInput* script_ = nullptr;
    std::vector<InputEvent> frame_;
    std::string text_;
    PointerState pointer_;
    Finger finger_;
    bool quit_ = false;
    Event<Vector2> fingerDown_, fingerUp_;
};

// Shortcuts on the running engine's input, for game code. Button 0 is the primary pointer.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static int TouchCount();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace Platform
