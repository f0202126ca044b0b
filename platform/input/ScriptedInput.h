#pragma once
// Input for tests and demos: a queue of frames, each a list of events, handed out one frame
// per poll through the same path as the real event queue.
#include <deque>
#include <vector>

#include "platform/input/InputEvent.h"

namespace Platform {

class ScriptedInput final : public IInputSource {
public:
    // Pointer down in the next frame, up in the one after.
    ScriptedInput& TapAt(Vector2 p);
    ScriptedInput& Press(Vector2 p);
    // One move a frame through each point (while pressed this is a drag).
    ScriptedInput& DragAlong(const std::vector<Vector2>& points);
    ScriptedInput& MoveTo(Vector2 p);
    // Up where the pointer last was.
    ScriptedInput& Release();
    ScriptedInput& ReleaseAt(Vector2 p);
    ScriptedInput& Type(std::string text);
    ScriptedInput& Key(InputKey key);
    // The window minimised and restored (the engine pauses and resumes), and its focus.
    ScriptedInput& Minimize();
    ScriptedInput& Restore();
    ScriptedInput& LoseFocus();
    ScriptedInput& GainFocus();
    // Frames with nothing happening.
    ScriptedInput& Idle(int frames = 1);
    // Adds `e` to the last queued frame instead of a new one (several events in one frame).
    ScriptedInput& AlsoInSameFrame(InputEvent e);
    ScriptedInput& UseTouch(bool touch) {
        touch_ = touch;
        return *this;
    }

    bool Done() const { return frames_.empty(); }
    size_t PendingFrames() const { return frames_.size(); }
    void Poll(std::vector<InputEvent>& out) override;

private:
    ScriptedInput& Frame(InputEvent e);
    std::deque<std::vector<InputEvent>> frames_;
    Vector2 last_;
    bool touch_ = false;
};

}  // namespace Platform
