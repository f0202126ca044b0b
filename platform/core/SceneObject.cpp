/*
 * Builds scene objects and keeps their active state in step with the engine. Create attaches a
 * detached object to a parent or to the active scene; adding a component or switching the active
 * flag bumps one global hierarchy version. The engine is told of a change only when the object is
 * or was live, so template objects, which have no scene, change without it.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}
SceneObject::~SceneObject() = default;

std::shared_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    std::shared_ptr<SceneObject> o(new SceneObject(std::move(name)));
    auto t = std::make_shared<Transform>();
    // A plain pointer for quick access; components_ owns the transform, which is therefore the
    // first component.
    o->transform_ = t.get();
    t->owner_ = o.get();
    t->created_ = true;
    o->components_.push_back(std::move(t));
    return o;
}

namespace {
std::uint64_t hierarchyVersion = 0;  // main thread only
}  // namespace

std::uint64_t SceneObject::HierarchyVersion() { return hierarchyVersion; }
void SceneObject::HierarchyChanged() { ++hierarchyVersion; }

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Require();
    auto o = CreateDetached(std::move(name));
    SceneObject* raw = o.get();
    if (parent != nullptr) {
        SceneObject& p = parent->GetSceneObject();
        o->parent_ = &p;
        o->scene_ = p.scene_;
        // Done before the push, which moves `o` away.
        o->RecomputeActiveInHierarchy(p.activeInHierarchy_);
        p.children_.push_back(std::move(o));
        if (p.scene_ == nullptr) return raw;  // a child of a template stays inert
    } else {
        o->scene_ = &engine.ActiveScene();
        engine.ActiveScene().roots_.push_back(std::move(o));
    }
    HierarchyChanged();
    if (raw->IsLive()) engine.Activated(*raw);
    return raw;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeError("layer", "A scene object's layer must be in the range 0 to 31.");
    if (layer_ == layer) return;
    layer_ = layer;
    if (!IsLive()) return;
    // A copy, so a handler that adds or removes components cannot break the loop or free one still
    // to be called.
    auto comps = components_;
    for (auto& c : comps)
        if (!c->IsDestroyed()) c->OnLayerChanged();
}

void SceneObject::RecomputeActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    // An inactive node makes its whole subtree inactive, whatever the children's own flags say.
    for (auto& c : children_) c->RecomputeActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    // Read before the flag changes, so only a real flip is reported: switching on a child of an
    // inactive parent calls neither engine method.
    bool wasLive = IsLive();
    activeSelf_ = active;
    RecomputeActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    HierarchyChanged();
    Engine* engine = Engine::Current();
    if (engine == nullptr || scene_ == nullptr) return;
    if (!wasLive && IsLive())
        engine->Activated(*this);
    else if (wasLive && !IsLive())
        engine->Deactivated(*this);
}

Component* SceneObject::AddComponentInstance(std::shared_ptr<Component> component) {
    if (IsDestroyed()) throw DestroyedObjectError("cannot add a component to the destroyed object '" + Name() + "'");
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // The new component is already in the list, so it is told too.
    for (auto& c : components_) c->ComponentsChanged();
    HierarchyChanged();
    if (IsLive()) Engine::Require().ComponentAdded(*raw);
    return raw;
}

}  // namespace Platform
