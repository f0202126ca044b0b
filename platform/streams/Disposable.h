#pragma once
// Disposables: what a subscription hands back. Every Dispose() is idempotent.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Cancellation.h"

namespace Platform::Rx {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    // Whether it is known to be disposed; kinds that do not track it answer false.
    virtual bool IsDisposed() const { return false; }
};

using DisposablePtr = std::shared_ptr<IDisposable>;

class Disposable {
public:
    // One shared disposable that does nothing.
    static DisposablePtr Empty();
    // Runs `action` on the first Dispose() only.
    static DisposablePtr Create(std::function<void()> action);
};

// Remembers whether it was disposed; nothing more.
class BooleanDisposable : public IDisposable {
public:
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const override { return disposed_; }

private:
    bool disposed_ = false;
};

// Holds one disposable that may arrive after this one was handed out. Disposing before the
// assignment disposes the assigned one at once; a second assignment raises InvalidOperationError.
class SingleAssignmentDisposable : public IDisposable {
public:
    void SetDisposable(DisposablePtr d);
    const DisposablePtr& GetDisposable() const { return current_; }
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }

private:
    DisposablePtr current_;
    bool assigned_ = false;
    bool disposed_ = false;
};

// Holds the latest disposable; replacing it disposes the previous one, and after Dispose()
// every new one is disposed as it arrives.
class SerialDisposable : public IDisposable {
public:
    void SetDisposable(DisposablePtr d);
    const DisposablePtr& GetDisposable() const { return current_; }
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }

private:
    DisposablePtr current_;
    bool disposed_ = false;
};

// A group disposed together, in the order the members were added. Members added after
// Dispose() are disposed at once.
class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(std::initializer_list<DisposablePtr> items);
    void Add(DisposablePtr d);
    // Disposes and removes `d`; false when it is not a member.
    bool Remove(const DisposablePtr& d);
    // Disposes every member but stays usable.
    void Clear();
    bool Contains(const DisposablePtr& d) const;
    size_t Count() const { return items_.size(); }
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }

private:
    std::vector<DisposablePtr> items_;
    bool disposed_ = false;
};

// A cancellation handle: disposing cancels its token.
class CancellationDisposable : public IDisposable {
public:
    CancellationDisposable() = default;
    explicit CancellationDisposable(CancellationTokenSource source) : source_(std::move(source)) {}
    CancellationToken Token() const { return source_.Token(); }
    void Dispose() override { source_.Cancel(); }
    bool IsDisposed() const override { return source_.IsCancellationRequested(); }

private:
    CancellationTokenSource source_;
};

}  // namespace Platform::Rx
