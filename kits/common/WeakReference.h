#pragma once
// A typed weak reference: it does not keep its target alive.
#include <memory>

namespace Velmo::Common {

// The untyped form: holds any shared object weakly.
class WeakReferenceBase {
public:
    WeakReferenceBase() = default;
    explicit WeakReferenceBase(std::weak_ptr<void> target) : target_(std::move(target)) {}
    bool IsAlive() const { return !target_.expired(); }

protected:
    std::weak_ptr<void> target_;
};

template <class T>
class WeakReference : public WeakReferenceBase {
public:
    WeakReference() = default;
    explicit WeakReference(const std::shared_ptr<T>& target) : WeakReferenceBase(target), typed_(target) {}

    // The target, or null once it is gone.
    std::shared_ptr<T> Target() const { return typed_.lock(); }
    bool IsValid() const { return Target() != nullptr && IsAlive(); }

private:
    std::weak_ptr<T> typed_;
};

}  // namespace Velmo::Common
