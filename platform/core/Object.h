#pragma once
// Base of everything the engine owns (scene objects, components, assets) and the weak
// handle through which everything else refers to them.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Errors.h"

namespace Platform {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t InstanceId() const { return instanceId_; }

    // Destroyed objects stay in memory until the end of the frame so that code still
    // running on them is safe; every handle reports them as gone at once.
    bool IsDestroyed() const { return destroyed_; }
    // Destroy() was asked for and will take effect at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;
    friend class Assets;
    std::string name_;
    std::uint64_t instanceId_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// Alive: neither absent nor destroyed.
inline bool IsAlive(const Object* o) { return o != nullptr && !o->IsDestroyed(); }

namespace Detail {
template <class T>
const Object* AsObject(const T* p) {
    if (p == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p);
    } else {
        return dynamic_cast<const Object*>(p);
    }
}
}  // namespace Detail

// Weak handle to an engine object (or to an interface that one implements). It never keeps
// its target alive; once the target is destroyed, Get() returns null, the handle tests false
// and -> raises DestroyedObjectError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a handle may be assigned null like a pointer
    Ref(T* p) { Reset(p); }  // NOLINT: handles are taken from live pointers everywhere
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : object_(other.WeakObject()), ptr_(other.Unchecked()) {}  // NOLINT

    void Reset(T* p = nullptr) {
        ptr_ = p;
        object_.reset();
        if (const Object* o = Detail::AsObject(p)) {
            object_ = const_cast<Object*>(o)->weak_from_this();
            if (object_.expired()) throw InvalidOperationError("a handle can only refer to an object the engine owns");
        }
    }

    // The target, or null when it is absent or destroyed.
    T* Get() const {
        if (ptr_ == nullptr) return nullptr;
        auto o = object_.lock();
        return (o && !o->IsDestroyed()) ? ptr_ : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Whether the handle was ever given a target (alive or not).
    bool IsSet() const { return ptr_ != nullptr; }

    bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return ptr_ == p; }
    // Comparing with null asks "absent or destroyed", as engine code expects.
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // For the engine's own bookkeeping: the pointer without the liveness check.
    T* Unchecked() const { return ptr_; }
    const std::weak_ptr<Object>& WeakObject() const { return object_; }

private:
    T* Checked() const {
        if (ptr_ == nullptr) throw NullReferenceError("the handle refers to no object");
        T* p = Get();
        if (p == nullptr) throw DestroyedObjectError("the object behind this handle has been destroyed");
        return p;
    }
    std::weak_ptr<Object> object_;
    T* ptr_ = nullptr;
};

template <class T>
bool IsAlive(const Ref<T>& r) {
    return r.IsAlive();
}

}  // namespace Platform
