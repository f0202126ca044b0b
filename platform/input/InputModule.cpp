/*
 * Turns the events of all sources into one frame's pointer, finger, text and window state. OnInput
 * polls the sources, then applies the events in order, so a later event overrides the position
 * left by an earlier one. The Input queries read the stored result, so they answer the same until
 * the next OnInput.
 */
#include "platform/input/InputModule.h"

#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/RenderModule.h"

namespace Platform {

InputModule::InputModule() { sources_.push_back(std::make_unique<SdlInputSource>()); }
InputModule::~InputModule() = default;

// Returns null without an engine or before the module has been added; Require adds it instead.
InputModule* InputModule::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<InputModule>() : nullptr;
}

InputModule& InputModule::Require() { return Engine::Require().GetOrAddModule<InputModule>(); }

ScriptedInput& InputModule::Script() {
    if (script_ == nullptr) {
        auto s = std::make_unique<ScriptedInput>();
        // The raw pointer stays good when sources_ grows, because the vector moves the owning
        // unique_ptrs and not the source itself.
        script_ = s.get();
        sources_.push_back(std::move(s));
    }
    return *script_;
}

void InputModule::OnInput() {
    frame_.clear();
    text_.clear();
    // Sources append in the order they were added, so SDL's events come before scripted ones.
    for (auto& s : sources_) s->Poll(frame_);
    Vector2 before = pointer_.position;
    // These two flags describe one frame and start over here, while held carries on until a
    // PointerUp.
    pointer_.wentDown = pointer_.released = false;
    for (const InputEvent& e : frame_) {
        switch (e.kind) {
            case InputEventKind::PointerDown:
                pointer_.position = e.position;
                // Set on a press only, so it still tells finger from mouse in the frame of the
                // release.
                pointer_.touch = e.touch;
                pointer_.wentDown = pointer_.held = true;
                finger_.screenPosition = finger_.startScreenPosition = e.position;
                finger_.down = true;
                // Handlers run in the middle of the loop: position and held are current, but later
                // events and this frame's delta are not applied yet.
                fingerDown_.Invoke(e.position);
                break;
            case InputEventKind::PointerMove:
                pointer_.position = e.position;
                finger_.screenPosition = e.position;
                break;
            case InputEventKind::PointerUp:
                pointer_.position = e.position;
                pointer_.held = false;
                // A press and release in one frame leave wentDown and released both true and held
                // false.
                pointer_.released = true;
                finger_.screenPosition = e.position;
                finger_.down = false;
                fingerUp_.Invoke(e.position);
                break;
            case InputEventKind::Text:
                text_ += e.text;
                break;
            case InputEventKind::Quit:
                // Stays set, as nothing here clears it.
                quit_ = true;
                break;
            case InputEventKind::Minimized:
            case InputEventKind::Restored:
                Engine::Require().SetPaused(e.kind == InputEventKind::Minimized);
                break;
            case InputEventKind::FocusLost:
            case InputEventKind::FocusGained:
                Engine::Require().SetFocused(e.kind == InputEventKind::FocusGained);
                break;
            case InputEventKind::Resize:
            case InputEventKind::Key:
                // No state to keep, but the events remain in frame_ for readers of FrameEvents.
                break;
        }
    }
    // Net movement over the frame: moves from x 10 to 25 and back to 18 give 8.
    pointer_.delta = pointer_.position - before;
    // Immediate-mode GUI handlers see one event per input event of the frame.
    if (Engine* engine = Engine::Current())
        for (const InputEvent& e : frame_)
            if (e.kind != InputEventKind::Quit) engine->GetGuiHandlers().SendGuiEvent(GuiEventType::Input);
}

namespace {
// Null for any button but 0, or without a module, which the queries turn into false.
const PointerState* State(int button) {
    if (button != 0) return nullptr;
    InputModule* m = InputModule::Current();
    return m ? &m->Pointer() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const PointerState* s = State(button);
    return s && s->wentDown;
}
bool Input::GetMouseButton(int button) {
    const PointerState* s = State(button);
    return s && s->held;
}
bool Input::GetMouseButtonUp(int button) {
    const PointerState* s = State(button);
    return s && s->released;
}
Vector3 Input::MousePosition() {
    InputModule* m = InputModule::Current();
    return m ? Vector3{m->Pointer().position.x, m->Pointer().position.y, 0} : Vector3{};
}
int Input::TouchCount() {
    InputModule* m = InputModule::Current();
    // The frame of the lift still counts as one touch.
    return m && m->Pointer().touch && (m->Pointer().held || m->Pointer().released) ? 1 : 0;
}
bool Input::MultiTouchEnabled() { return InputModule::Require().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { InputModule::Require().multiTouchEnabled = enabled; }

}  // namespace Platform
