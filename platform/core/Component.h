#pragma once
// Behaviour attached to a scene object. The engine calls the handlers below in the frame
// order documented in Engine.h; a component overrides only those it needs.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class SceneObject;
class Transform;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;
    // Null only while the component is being built and after it was removed.
    SceneObject* Owner() const { return owner_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in its hierarchy and in a scene.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs a routine on this component's object: it stops when the object is deactivated
    // or destroyed. Starting one on an inactive object logs a warning and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle handlers.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate();
    virtual void OnPhysicsStep();
    virtual void OnLateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) {}
    virtual void OnFocus(bool focused) {}
    // Hierarchy and layer changes, for components that mirror them elsewhere (physics).
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnLayerChanged() {}
    // Checks authored values once a template or scene has been read (references resolved);
    // throws with a short reason, which the reader reports with the file and the object.
    virtual void CheckAuthored() const {}

    bool HasCreated() const { return created_; }
    bool HasStarted() const { return started_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Instantiation;
    // Platform hooks around OnEnable and OnDisable that a subclass's own handlers cannot
    // skip: what keeps lists of its components (the renderers) joins and leaves here.
    virtual void Enlisted() {}
    virtual void Delisted() {}
    // Called on every component of an object when a component joins or leaves it: what
    // caches its object's components (the physics' contact handlers) forgets them here.
    virtual void ComponentsChanged() {}
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // Set by the default per-frame handlers so the engine stops calling them.
    bool noUpdate_ = false;
    bool noPhysicsStep_ = false;
    bool noLateUpdate_ = false;
    std::uint64_t order_ = 0;  // creation order: the order of every per-frame dispatch
};

}  // namespace Platform

// Everything that uses a component also walks its object.
#include "platform/core/SceneObject.h"
