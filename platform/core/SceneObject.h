#pragma once
// A node of the scene: name, tag, layer, active flag, a transform, ordered children and
// an ordered list of components. Objects belong to a scene, or to an asset when they are
// part of a template (then no handler ever runs on them).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {

class Component;
class Transform;
class Scene;

class SceneObject : public Object {
public:
    // Makes a new active object at the top of the active scene, or under `parent`.
    static SceneObject* Create(std::string name = "SceneObject", Transform* parent = nullptr);
    // An object of a template: owned by the caller (the asset), never in a scene.
    static std::shared_ptr<SceneObject> CreateDetached(std::string name);

    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }
    // Asks memory early for the transform's place and the links beside it (for loops over
    // many objects that read them next).
    void PrefetchTransform() const { __builtin_prefetch(&transform_); }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    Scene* GetScene() const { return scene_; }
    bool IsTemplate() const { return scene_ == nullptr; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // 0..31; anything else raises ArgumentOutOfRangeError.
    void SetLayer(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    // Active here and in every ancestor.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    // In a scene and active in its hierarchy: its handlers run.
    bool IsLive() const { return scene_ != nullptr && activeInHierarchy_; }
    void SetActive(bool active);

    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    // Bumped whenever a component is added or removed, so modules can cache what they look up.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // Bumped whenever any object is made, destroyed, moved in a hierarchy or between scenes,
    // (de)activated, or gains or loses a component: what caches of hierarchy order check.
    static std::uint64_t HierarchyVersion();

    template <class T>
    T* AddComponent();
    template <class T>
    T* GetOrAddComponent();
    // First component that is a T (exact type or derived, or implementing the interface T).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its ancestors; inactive objects count only with includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object and its descendants in hierarchy order (depth first, children in order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Adds an already constructed component (used by the template reader and clone).
    Component* AddComponentInstance(std::shared_ptr<Component> component);

    // The template a connected copy was made from, so authoring tools can write the copy back
    // as an instance of it; null for any other object, and once the template is gone.
    // Clones do not carry the link.
    SceneObject* TemplateSource() const { return templateSource_.Get(); }
    void ConnectToTemplate(SceneObject* source) { templateSource_.Reset(source); }

    // Depth-first pre-order walk of this object and its descendants.
    template <class F>
    void Walk(F&& visit);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Instantiation;
    explicit SceneObject(std::string name);
    void RecomputeActiveInHierarchy(bool parentActive);
    static void HierarchyChanged();

    Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t componentsVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneLoad_ = false;
    Ref<SceneObject> templateSource_;
};

template <class F>
void SceneObject::Walk(F&& visit) {
    visit(*this);
    auto children = children_;  // a visitor may reorder or remove children
    for (auto& c : children) c->Walk(visit);
}

template <class T>
T* SceneObject::AddComponent() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    AddComponentInstance(std::move(c));
    return raw;
}

template <class T>
T* SceneObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return existing;
    return AddComponent<T>();
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : children_) {
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto collect = [&](const SceneObject& o, auto& self) -> void {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        for (const auto& c : o.children_) self(*c, self);
    };
    collect(*this, collect);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace Platform
