#pragma once
// The hidden component behind lifetime ties and destroy streams. It fires when its object
// is destroyed; an object destroyed before it was ever active fires when its memory goes
// (at the end of that frame), since such an object never runs destroy handlers.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/streams/Disposable.h"

namespace Platform::Rx {

class LifetimeTrigger final : public Component {
public:
    static void Describe(TypeBuilder<LifetimeTrigger>&) {}
    ~LifetimeTrigger() override;

    // Calls `callback` once at the destruction; the result cancels it.
    DisposablePtr Add(std::function<void()> callback);
    // Disposes `d` at the destruction; ties already disposed are let go along the way.
    void Tie(DisposablePtr d);
    bool HasFired() const { return fired_; }

    void OnDestroy() override { Fire(); }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void()> callback;
        DisposablePtr tied;
    };
    void Fire();
    void Prune();
    void Remove(std::uint64_t id);
    friend class LifetimeCancel;

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    size_t pruneAt_ = 16;
    bool fired_ = false;
};

}  // namespace Platform::Rx
