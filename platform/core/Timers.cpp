/*
 * Holds one-shot callbacks in an unsorted list; Run takes out the due ones, sorts them and calls
 * them. Entry and handle share one flag that means cancelled or fired. The handle holds it weakly,
 * so dropping a handle cancels nothing.
 */
#include "platform/core/Timers.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

TimerHandle Timers::After(float seconds, std::function<void()> callback) {
    Engine& e = Engine::Require();
    return e.GetTimers().Add(e.Elapsed() + seconds, std::move(callback));
}

TimerHandle Timers::Add(double due, std::function<void()> callback) {
    auto cancelled = std::make_shared<bool>(false);
    entries_.push_back({due, ++seq_, cancelled, std::move(callback)});
    return TimerHandle(cancelled);
}

void Timers::Run(double now) {
    std::vector<Entry> due;
    // Due entries leave the list before any callback runs, so a callback may add timers; those
    // wait for a later Run.
    std::erase_if(entries_, [&](Entry& e) {
        if (*e.cancelled) return true;
        if (e.due > now + 1e-9) return false;
        due.push_back(std::move(e));
        return true;
    });
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) {
        // An earlier callback of this batch may have cancelled this one.
        if (*e.cancelled) continue;
        *e.cancelled = true;  // fired: the handle no longer reports it pending
        try {
            e.callback();
        } catch (const std::exception& ex) {
            Log::Error(std::string("A delayed callback failed: ") + ex.what());
        }
    }
}

}  // namespace Platform
