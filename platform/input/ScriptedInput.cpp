/*
 * Builds a queue of frames through chained calls and gives up one frame per Poll. Most builder
 * calls end in Frame, which queues a new frame holding a single event, while Idle queues empty
 * ones.
 */
#include "platform/input/ScriptedInput.h"

namespace Platform {

ScriptedInput& ScriptedInput::Frame(InputEvent e) {
    // Stamped when queued, so UseTouch affects later events only and overrides the touch value
    // passed in.
    e.touch = touch_;
    if (e.kind == InputEventKind::PointerDown || e.kind == InputEventKind::PointerMove || e.kind == InputEventKind::PointerUp)
        last_ = e.position;
    frames_.push_back({std::move(e)});
    return *this;
}

ScriptedInput& ScriptedInput::TapAt(Vector2 p) {
    Press(p);
    return ReleaseAt(p);
}

ScriptedInput& ScriptedInput::Press(Vector2 p) { return Frame(InputEvent::Pointer(InputEventKind::PointerDown, p)); }

ScriptedInput& ScriptedInput::DragAlong(const std::vector<Vector2>& points) {
    for (Vector2 p : points) MoveTo(p);
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vector2 p) { return Frame(InputEvent::Pointer(InputEventKind::PointerMove, p)); }
// last_ is the position last queued, not last polled, so a whole gesture can be scripted ahead.
ScriptedInput& ScriptedInput::Release() { return ReleaseAt(last_); }
ScriptedInput& ScriptedInput::ReleaseAt(Vector2 p) { return Frame(InputEvent::Pointer(InputEventKind::PointerUp, p)); }
ScriptedInput& ScriptedInput::Type(std::string text) { return Frame(InputEvent::OfText(std::move(text))); }
ScriptedInput& ScriptedInput::Key(InputKey key) { return Frame(InputEvent::OfKey(key)); }

ScriptedInput& ScriptedInput::Minimize() { return Frame(InputEvent::Of(InputEventKind::Minimized)); }
ScriptedInput& ScriptedInput::Restore() { return Frame(InputEvent::Of(InputEventKind::Restored)); }
ScriptedInput& ScriptedInput::LoseFocus() { return Frame(InputEvent::Of(InputEventKind::FocusLost)); }
ScriptedInput& ScriptedInput::GainFocus() { return Frame(InputEvent::Of(InputEventKind::FocusGained)); }

ScriptedInput& ScriptedInput::Idle(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
    return *this;
}

ScriptedInput& ScriptedInput::AlsoInSameFrame(InputEvent e) {
    e.touch = touch_;
    // With nothing queued there is no last frame, so one is made. After Idle the event lands in
    // the last idle frame.
    if (frames_.empty()) frames_.emplace_back();
    if (e.kind == InputEventKind::PointerDown || e.kind == InputEventKind::PointerMove || e.kind == InputEventKind::PointerUp)
        last_ = e.position;
    frames_.back().push_back(std::move(e));
    return *this;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty()) return;
    for (auto& e : frames_.front()) out.push_back(std::move(e));
    // An empty frame adds no events but is still used up, which is how Idle(3) lasts three polls.
    frames_.pop_front();
}

}  // namespace Platform
