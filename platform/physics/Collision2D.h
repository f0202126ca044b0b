#pragma once
// What a contact or trigger handler is told, and the interfaces that receive it.
//
// Events are queued while the world steps and handed out right after it, in this order:
// collision begin, stay, end, then trigger enter, stay, exit; within each kind, collision
// pairs in the order they first touched, trigger pairs in the order their colliders were
// created. One event goes to every enabled handler on the collider's own object and, when
// it differs, on its body's object, for both colliders of the pair.
//
// Begin and stay events of a pair whose other collider has died or left the scene are
// skipped; end and exit events still reach the side that is alive (a collider that is
// disabled or destroyed ends its contacts), and then the other side is described by what
// was known of it when the pair last touched.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// One side of a touching pair, as the world remembers it.
struct ContactSide2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> body;
    Ref<SceneObject> object;
    std::string tag;
};

// Valid for the duration of the handler call; keep the handles it returns, not the object.
class Collision2D {
public:
    Collision2D(const ContactSide2D& self, const ContactSide2D& other) : self_(self), other_(other) {}

    // The receiving side's collider (alive during the call).
    Collider2D* Collider() const { return self_.collider.Get(); }
    Rigidbody2D* Body() const { return self_.body.Get(); }
    // The other side; null once it has been destroyed.
    Collider2D* OtherCollider() const { return other_.collider.Get(); }
    Rigidbody2D* OtherBody() const { return other_.body.Get(); }
    SceneObject* OtherObject() const { return other_.object.Get(); }
    // The other object's tag now, or as it was when it was last seen.
    const std::string& OtherTag() const;
    bool CompareOtherTag(std::string_view tag) const { return OtherTag() == tag; }

private:
    const ContactSide2D& self_;
    const ContactSide2D& other_;
};

class Component;
class ICollisionHandler2D;
class ITriggerHandler2D;

// The handlers among one object's components, looked up again only when its components change
// (the component holding the set marks it stale then). Each entry also remembers the events
// its handler left to the default (which does nothing), so they are not offered to it again.
struct HandlerSet2D {
    // One bit per event: collision enter, stay, exit, then trigger enter, stay, exit.
    static constexpr std::uint8_t CollisionEvents = 0x07, TriggerEvents = 0x38;
    struct Entry {
        Component* component;
        ICollisionHandler2D* collision;
        ITriggerHandler2D* trigger;
        std::uint8_t takes;  // the events it may take
    };
    std::uint64_t version = ~std::uint64_t{0};  // the owner's ComponentsVersion at the last look
    bool stale = true;
    std::uint8_t takes = 0;  // any entry's
    std::vector<Entry> entries;
    // The owner's components changed: look again before the next event.
    void MarkStale() {
        stale = true;
        ++generation;
    }
    void Refresh(const SceneObject& owner);
    // The entry's handler for `event` turned out to be the default: it is not offered again.
    void Skip(Entry& entry, std::uint8_t event);
    // What this set may take: every event while it is stale.
    std::uint8_t MayTake() const { return stale ? std::uint8_t{CollisionEvents | TriggerEvents} : takes; }
    // Bumped whenever any set changes what it may take, so that what was read of sets stays
    // good while it is unchanged.
    static inline thread_local std::uint64_t generation = 1;

    // Called by the default handlers; the world clears it before each call and reads it after.
    static void NoteDefaultRan() { defaultRan = true; }
    static inline thread_local bool defaultRan = false;
};

// Implemented by components that react to solid contacts.
// The default handlers do nothing but note that they ran, so that the world stops calling a
// handler for the events it does not take (most take one or two of the six). An override
// never calls them: it would be taken for one that does not take the event.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { HandlerSet2D::NoteDefaultRan(); }
    virtual void OnCollisionStay2D(const Collision2D& collision) { HandlerSet2D::NoteDefaultRan(); }
    virtual void OnCollisionExit2D(const Collision2D& collision) { HandlerSet2D::NoteDefaultRan(); }
};

// Implemented by components that react to trigger overlaps (their own trigger or another's).
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(const Collision2D& other) { HandlerSet2D::NoteDefaultRan(); }
    virtual void OnTriggerStay2D(const Collision2D& other) { HandlerSet2D::NoteDefaultRan(); }
    virtual void OnTriggerExit2D(const Collision2D& other) { HandlerSet2D::NoteDefaultRan(); }
};

}  // namespace Platform
