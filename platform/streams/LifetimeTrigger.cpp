/*
 * Holds what must end with a scene object: callbacks and tied disposables share one list in the
 * order added. Fire empties it once, from OnDestroy or the destructor, whichever comes first;
 * after that, Add and Tie act at once.
 */
#include "platform/streams/LifetimeTrigger.h"

#include <exception>
#include <memory>

#include "platform/core/Log.h"

namespace Platform::Rx {

class LifetimeCancel final : public IDisposable {
public:
    // A weak pointer, so a handle kept by a caller neither prolongs the trigger's life nor
    // dangles.
    LifetimeCancel(std::weak_ptr<Object> trigger, std::uint64_t id) : trigger_(std::move(trigger)), id_(id) {}
    void Dispose() override {
        auto t = trigger_.lock();
        trigger_.reset();
        if (t) static_cast<LifetimeTrigger*>(t.get())->Remove(id_);
    }

private:
    std::weak_ptr<Object> trigger_;
    std::uint64_t id_;
};

LifetimeTrigger::~LifetimeTrigger() { Fire(); }

DisposablePtr LifetimeTrigger::Add(std::function<void()> callback) {
    if (fired_) {
        callback();
        return Disposable::Empty();
    }
    Prune();
    std::uint64_t id = nextId_++;
    entries_.push_back({id, std::move(callback), nullptr});
    return std::make_shared<LifetimeCancel>(weak_from_this(), id);
}

void LifetimeTrigger::Tie(DisposablePtr d) {
    if (fired_) {
        d->Dispose();
        return;
    }
    Prune();
    entries_.push_back({nextId_++, nullptr, std::move(d)});
}

void LifetimeTrigger::Prune() {
    // Sweeps only when the list reaches the threshold, which keeps adding cheap. With 16 entries
    // and 10 left after the sweep, the next one waits for 20; with 5 left, for 16.
    if (entries_.size() < pruneAt_) return;
    // Callback entries have no `tied`, so they stay until Remove or Fire.
    std::erase_if(entries_, [](const Entry& e) { return e.tied && e.tied->IsDisposed(); });
    pruneAt_ = entries_.size() * 2 < 16 ? 16 : entries_.size() * 2;
}

void LifetimeTrigger::Remove(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void LifetimeTrigger::Fire() {
    if (fired_) return;
    fired_ = true;
    // Ends in the order the ties were made; what a callback adds meanwhile runs at once.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) {
        // Caught per entry, so one that throws a standard exception doesn't keep the later ones
        // from ending.
        try {
            if (e.tied) e.tied->Dispose();
            if (e.callback) e.callback();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Ending a subscription tied to a destroyed object failed: ") + ex.what());
        }
    }
}

PLATFORM_REGISTER_TYPE(LifetimeTrigger, "Platform.Rx.LifetimeTrigger")

}  // namespace Platform::Rx
