/*
 * Implements the holders that let subscriptions be cancelled, replaced or grouped. They change
 * their own fields first and only then call Dispose on what they held. That call may run code that
 * comes back into the same holder, which then finds it already up to date.
 */
#include "platform/streams/Disposable.h"

#include "platform/core/Errors.h"

namespace Platform::Rx {
namespace {

class EmptyDisposable : public IDisposable {
public:
    void Dispose() override {}
};

class ActionDisposable : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> a) : action_(std::move(a)) {}
    void Dispose() override {
        // Moved out first: the action may drop the last owner of this disposable.
        auto a = std::move(action_);
        // A moved-from std::function has no guaranteed value, so it is emptied explicitly; a
        // second Dispose then finds nothing to run.
        action_ = nullptr;
        if (a) a();
    }

private:
    std::function<void()> action_;
};

}  // namespace

DisposablePtr Disposable::Empty() {
    static const DisposablePtr empty = std::make_shared<EmptyDisposable>();
    return empty;
}

DisposablePtr Disposable::Create(std::function<void()> action) {
    if (!action) throw ArgumentNullError("dispose");
    return std::make_shared<ActionDisposable>(std::move(action));
}

void SingleAssignmentDisposable::SetDisposable(DisposablePtr d) {
    if (assigned_) throw InvalidOperationError("Disposable is already assigned.");
    // Counts as assigned even for null or after Dispose, so a second call raises in these cases
    // too.
    assigned_ = true;
    if (disposed_) {
        if (d) d->Dispose();
        return;
    }
    current_ = std::move(d);
}

void SingleAssignmentDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (auto d = std::move(current_)) d->Dispose();
}

void SerialDisposable::SetDisposable(DisposablePtr d) {
    if (disposed_) {
        if (d) d->Dispose();
        return;
    }
    // Null is accepted and just empties the slot, as Switch does between inner streams.
    auto old = std::move(current_);
    current_ = std::move(d);
    if (old) old->Dispose();
}

void SerialDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (auto d = std::move(current_)) d->Dispose();
}

CompositeDisposable::CompositeDisposable(std::initializer_list<DisposablePtr> items) {
    for (auto& d : items) Add(d);
}

void CompositeDisposable::Add(DisposablePtr d) {
    if (!d) throw ArgumentNullError("item");
    if (disposed_) {
        d->Dispose();
        return;
    }
    items_.push_back(std::move(d));
}

bool CompositeDisposable::Remove(const DisposablePtr& d) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (*it == d) {
            // Keeps the member alive past erase. Only the first match goes, so one added twice
            // stays in once.
            auto keep = *it;
            items_.erase(it);
            keep->Dispose();
            return true;
        }
    return false;
}

void CompositeDisposable::Clear() {
    // Walks a local list, so a member that calls Add or Remove while being disposed cannot upset
    // the iteration.
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items) d->Dispose();
}

bool CompositeDisposable::Contains(const DisposablePtr& d) const {
    for (auto& i : items_)
        if (i == d) return true;
    return false;
}

void CompositeDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Clear();
}

}  // namespace Platform::Rx
