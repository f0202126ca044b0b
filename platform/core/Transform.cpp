/*
 * Stores each transform's local pose and works out world values on request by climbing the
 * parents; nothing is cached, so a write never has to visit the children. World setters convert to
 * local values and go through the local setters. Parent and child links live in the scene objects,
 * and SetParent rewires them, fixes the pose and then notifies components. Pose writes and parent
 * changes end in Wrote, which raises the version and puts the transform on a shared moved list,
 * read through Moved and emptied by ClearMoved.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace Platform {
namespace {
// Each entry's index is kept in its movedSlot_, so removal needs no search. Children of a moved
// transform are not added, though their world pose changes as well.
std::vector<Transform*> moved;  // main thread only
}  // namespace

const std::vector<Transform*>& Transform::Moved() { return moved; }

void Transform::ClearMoved() {
    // Without this reset Wrote would take these transforms for listed and never add them again.
    for (Transform* t : moved) t->movedSlot_ = NotMoved;
    moved.clear();
}

void Transform::ForgetMoved() {
    if (movedSlot_ != NotMoved) TakeOffMoved();
}

// Call only while listed. The last entry fills the gap: taking A off [A, B, C] leaves [C, B] with
// C in slot 0. If this is itself the last entry, the lines above write its own slot, so NotMoved
// has to be set at the end.
void Transform::TakeOffMoved() {
    Transform* last = moved.back();
    moved[movedSlot_] = last;
    last->movedSlot_ = movedSlot_;
    moved.pop_back();
    movedSlot_ = NotMoved;
}

void Transform::Wrote() {
    // The version counts every write, even when the transform is already listed.
    ++version_;
    if (movedSlot_ != NotMoved) return;
    movedSlot_ = static_cast<std::uint32_t>(moved.size());
    moved.push_back(this);
}

// A transform that goes leaves the list at once, so that a scene without physics, which
// never takes the list, does not gather the places of objects long gone.
Transform::~Transform() {
    if (movedSlot_ != NotMoved) TakeOffMoved();
}

bool Transform::IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Transform::IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void Transform::SetLocalPosition(Vector3 p) {
    // Checked before anything is stored, so a refused value leaves pose, version and moved list as
    // they were.
    if (!IsFinite(p)) throw ArgumentError("A position must be a finite point.", "position");
    localPosition_ = p;
    Wrote();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    if (!IsFinite(q)) throw ArgumentError("A rotation must be finite.", "rotation");
    localRotation_ = q;
    Wrote();
}
void Transform::SetLocalScale(Vector3 s) {
    if (!IsFinite(s)) throw ArgumentError("A scale must be finite.", "scale");
    localScale_ = s;
    Wrote();
}

Transform* Transform::Parent() const {
    SceneObject* p = GetSceneObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point passes through the local pose first and
    // then up the chain.
    if (Transform* p = Parent()) return p->LocalToWorldMatrix() * local;
    return local;
}

Vector3 Transform::Position() const {
    if (Transform* p = Parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vector3 pos) {
    if (Transform* p = Parent())
        SetLocalPosition(p->InverseTransformPoint(pos));
    else
        SetLocalPosition(pos);
}

Quaternion Transform::Rotation() const {
    if (Transform* p = Parent()) return p->Rotation() * localRotation_;
    return localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    if (Transform* p = Parent())
        SetLocalRotation(Quaternion::Normalize(Quaternion::Inverse(p->Rotation()) * q));
    else
        SetLocalRotation(q);
}

Vector3 Transform::LossyScale() const {
    if (Transform* p = Parent()) return Vector3::Scale(p->LossyScale(), localScale_);
    return localScale_;
}

namespace {
// The callers below come here only for an object with neither parent nor scene. It gets a shared
// empty list, in which it is never found, so nothing may be added to it.
std::vector<std::shared_ptr<SceneObject>>& SiblingList(SceneObject& o) {
    if (SceneObject* p = o.Parent()) return const_cast<std::vector<std::shared_ptr<SceneObject>>&>(p->Children());
    static std::vector<std::shared_ptr<SceneObject>> none;
    return none;
}
}  // namespace

// The steps depend on their order: read the world pose, relink, update scene and active state,
// restore the pose, then notify. A destroyed object or an unchanged parent returns early, with no
// notification.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject& self = GetSceneObject();
    if (self.IsDestroyed()) return;
    SceneObject* newParent = parent ? &parent->GetSceneObject() : nullptr;
    if (newParent == self.parent_) return;
    // The climb starts at the new parent itself, so parenting an object to itself is refused too.
    // A cycle would make the world pose recursion endless.
    for (SceneObject* a = newParent; a != nullptr; a = a->parent_)
        if (a == &self) throw InvalidOperationError("cannot parent '" + self.Name() + "' under its own descendant");

    // Read before relinking, because these go through whatever parent is set at the moment.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasLive = self.IsLive();

    // Take the object out of its current list, keeping it alive.
    std::shared_ptr<SceneObject> keep;
    SceneObject* oldParent = self.parent_;
    auto take = [&](std::vector<std::shared_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &self; });
        if (it != list.end()) {
            // Copied before the erase, since the list may hold the last owning pointer.
            keep = *it;
            list.erase(it);
        }
    };
    if (oldParent)
        take(oldParent->children_);
    else if (self.scene_)
        take(self.scene_->roots_);
    // The object was in no list, as when it has neither parent nor scene yet.
    if (!keep) keep = std::static_pointer_cast<SceneObject>(self.shared_from_this());

    // The new parent's scene wins, then the object's own; only an object without either goes to
    // the active scene.
    Scene* scene = newParent ? newParent->scene_ : (self.scene_ ? self.scene_ : &Engine::Require().ActiveScene());
    self.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(keep);
    else
        scene->roots_.push_back(keep);
    // Each object stores its scene, so the whole subtree has to be updated.
    if (scene != self.scene_) self.Walk([&](SceneObject& o) { o.scene_ = scene; });
    self.RecomputeActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    SceneObject::HierarchyChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->GetTransform().LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is 0 the world value is kept, which avoids dividing by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // When the local pose is kept no setter has run, yet the world pose may differ under the new
    // parent, so the move is recorded here.
    Wrote();

    // Callbacks come last so that they see the finished links and pose. Activation changes are
    // reported before the parent change, and the two parents hear of their children at the end.
    Engine* engine = Engine::Current();
    if (engine && self.scene_) {
        bool live = self.IsLive();
        if (!wasLive && live) engine->Activated(self);
        if (wasLive && !live) engine->Deactivated(self);
        self.Walk([](SceneObject& o) {
            auto comps = o.Components();
            for (auto& c : comps)
                if (!c->IsDestroyed() && c->HasCreated()) c->OnTransformParentChanged();
        });
        auto notifyChildren = [](SceneObject* p) {
            if (!p || !p->IsLive()) return;
            auto comps = p->Components();
            for (auto& c : comps)
                if (!c->IsDestroyed() && c->HasCreated()) c->OnTransformChildrenChanged();
        };
        notifyChildren(oldParent);
        notifyChildren(newParent);
    }
}

int Transform::ChildCount() const { return static_cast<int>(GetSceneObject().Children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = GetSceneObject().Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    SceneObject& self = GetSceneObject();
    const auto& list = self.Parent() ? self.Parent()->Children()
                                     : (self.GetScene() ? self.GetScene()->RootObjects() : SiblingList(self));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& self = GetSceneObject();
    auto& list = self.parent_ ? self.parent_->children_ : (self.scene_ ? self.scene_->roots_ : SiblingList(self));
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &self; });
    if (it == list.end()) return;
    auto keep = *it;
    list.erase(it);
    // Clamped after the erase, so the index counts among the other siblings: moving A to 1 in [A,
    // B, C] gives [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, keep);
    SceneObject::HierarchyChanged();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view name) const {
    for (const auto& c : GetSceneObject().Children())
        if (c->Name() == name) return &c->GetTransform();
    return nullptr;
}

Transform* Transform::Root() const {
    SceneObject* o = &GetSceneObject();
    while (o->Parent()) o = o->Parent();
    return &o->GetTransform();
}

// The climb starts at this object, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (o == &other.GetSceneObject()) return true;
    return false;
}

}  // namespace Platform
