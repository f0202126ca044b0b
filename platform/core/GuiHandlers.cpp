/*
 * Keeps GUI and debug-draw handlers in one list and runs those of one kind on request.
 * Registration goes through Add, while SendGuiEvent and DrawDebug both end in Run, which first
 * drops entries whose component is gone.
 */
#include "platform/core/GuiHandlers.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Platform {

std::uint64_t GuiHandlers::AddImmediateGui(Component& owner, Handler handler) { return Add(Kind::Gui, owner, std::move(handler)); }

std::uint64_t GuiHandlers::AddDebugDraw(Component& owner, Handler handler) { return Add(Kind::Debug, owner, std::move(handler)); }

std::uint64_t GuiHandlers::Add(Kind kind, Component& owner, Handler handler) {
    if (!handler) throw ArgumentNullError("handler");
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, kind, Ref<Component>(&owner), std::move(handler)});
    return id;
}

void GuiHandlers::Remove(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void GuiHandlers::SendGuiEvent(GuiEventType type) {
    // Saved and put back, not reset to Repaint, so an event sent from inside a handler leaves the
    // outer one current afterwards.
    const GuiEventType before = current_;
    current_ = type;
    Run(Kind::Gui);
    current_ = before;
}

void GuiHandlers::DrawDebug() {
    if (debugDrawing_) Run(Kind::Debug);
}

void GuiHandlers::Run(Kind kind) {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.IsAlive(); });
    // A handler may add or remove handlers: walk a copy of the ids taken now.
    std::vector<std::uint64_t> ids;
    for (const Entry& e : entries_)
        if (e.kind == kind) ids.push_back(e.id);
    for (std::uint64_t id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        // A handler run earlier in this loop may have removed this one.
        if (it == entries_.end()) continue;
        Component* owner = it->owner.Get();
        if (owner == nullptr || !owner->IsActiveAndEnabled()) continue;
        // Called through a copy because the handler may change entries_, which could move or
        // destroy the stored function while it runs.
        Handler handler = it->handler;
        try {
            handler();
        } catch (const std::exception& e) {
            Log::Error(std::string("GUI handler failed: ") + e.what());
        } catch (...) {
            Log::Error("GUI handler failed");
        }
    }
}

}  // namespace Platform
