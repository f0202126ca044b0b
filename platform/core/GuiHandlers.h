#pragma once
// Component handlers for immediate-mode GUI and debug drawing, kept by registration. The
// engine sends one GUI event per input event that the input module routes (input phase) and
// one repaint a frame after the modules' render; debug drawing runs once a frame after that
// repaint, only while the debug-drawing switch is on (off by default). A handler runs only
// while its component is active and enabled; handlers of destroyed components are dropped.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class Component;

enum class GuiEventType { Repaint = 0, Input = 1 };

class GuiHandlers {
public:
    using Handler = std::function<void()>;

    // Each returns an id for Remove().
    std::uint64_t AddImmediateGui(Component& owner, Handler handler);
    std::uint64_t AddDebugDraw(Component& owner, Handler handler);
    void Remove(std::uint64_t id);
    size_t Count() const { return entries_.size(); }

    // Runs every immediate-mode GUI handler once, in registration order, with `type` as the
    // current event. A handler that throws is logged and the others still run.
    void SendGuiEvent(GuiEventType type);
    // Runs every debug-draw handler once when the switch is on.
    void DrawDebug();
    // The event being handled; Repaint outside of one.
    GuiEventType CurrentEvent() const { return current_; }

    bool DebugDrawing() const { return debugDrawing_; }
    void SetDebugDrawing(bool on) { debugDrawing_ = on; }

private:
    enum class Kind { Gui, Debug };
    struct Entry {
        std::uint64_t id;
        Kind kind;
        Ref<Component> owner;
        Handler handler;
    };
    std::uint64_t Add(Kind kind, Component& owner, Handler handler);
    void Run(Kind kind);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    GuiEventType current_ = GuiEventType::Repaint;
    bool debugDrawing_ = false;
};

}  // namespace Platform
