/*
 * Copies an object tree in two passes and then puts the copy in its place. CopyTree builds objects
 * and components and maps each original to its copy in the CloneContext; CloneDetached then copies
 * the component fields through that map. Place links the copy, sets its scene and activates it
 * last. Both Instantiate functions chain these steps with a fresh context, the second setting the
 * pose in between.
 */
#include "platform/core/Instantiate.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Platform {

// The parent shares ownership of the child, which points back with a plain pointer. Only the child
// itself gets the scene here; Place walks the levels below it.
void Instantiation::AttachDetached(SceneObject& parent, std::shared_ptr<SceneObject> child) {
    child->parent_ = &parent;
    child->scene_ = parent.scene_;
    child->RecomputeActiveInHierarchy(parent.activeInHierarchy_);
    parent.children_.push_back(std::move(child));
}

int Instantiation::Height(const SceneObject& root) {
    // Iterative, so that even a tree built deeper at run time is measured safely.
    int height = 0;
    // Each stack entry carries its own level, so visiting order does not matter to the maximum.
    std::vector<std::pair<const SceneObject*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [o, level] = stack.back();
        stack.pop_back();
        height = std::max(height, level);
        for (const auto& c : o->children_) stack.emplace_back(c.get(), level + 1);
    }
    return height;
}

std::shared_ptr<SceneObject> Instantiation::CopyTree(const SceneObject& src, CloneContext& ctx,
                                                     std::vector<std::pair<const Component*, Component*>>& pairs,
                                                     int depth) {
    // Level 256 is still copied; level 257 throws before anything is created for it.
    if (depth > MaxTreeDepth)
        throw InvalidOperationError("cannot copy '" + src.Name() + "': its tree nests deeper than " +
                                    std::to_string(MaxTreeDepth) + " levels");
    auto dst = SceneObject::CreateDetached(src.Name());
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    // Without a parent yet, the object's own flag decides; AttachDetached recomputes the state
    // once there is one.
    dst->activeInHierarchy_ = src.activeSelf_;
    ctx.Map(&src, dst.get());
    const Transform& st = src.GetTransform();
    Transform& dt = dst->GetTransform();
    ctx.Map(&st, &dt);
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    for (const auto& c : src.components_) {
        // The new object already has a transform, whose pose was set above, so adding the
        // original's would give it a second one.
        if (c->IsDestroyed() || c.get() == &st) continue;
        // Looked up by the dynamic type, so a derived component is recreated as what it is and not
        // as its base.
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
        if (info == nullptr || !info->create)
            throw InvalidOperationError("cannot copy the component " + Detail::TypeDisplayName(typeid(*c).name()) +
                                        " of '" + src.Name() + "': its type is not registered");
        auto copy = std::static_pointer_cast<Component>(info->create());
        copy->SetName(c->Name());
        copy->enabled_ = c->enabled_;
        Component* raw = dst->AddComponentInstance(copy);
        ctx.Map(c.get(), raw);
        // Fields wait for the second pass, since one may refer to an object that has not been
        // copied yet.
        pairs.emplace_back(c.get(), raw);
    }
    for (const auto& child : src.children_) {
        if (child->IsDestroyed()) continue;
        AttachDetached(*dst, CopyTree(*child, ctx, pairs, depth + 1));
    }
    return dst;
}

std::shared_ptr<SceneObject> Instantiation::CloneDetached(const SceneObject& original, CloneContext& ctx) {
    if (original.IsDestroyed()) throw DestroyedObjectError("cannot copy the destroyed object '" + original.Name() + "'");
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CopyTree(original, ctx, pairs, 1);
    // Fields after the whole tree exists, so references inside it find their copies.
    for (auto& [from, to] : pairs) {
        // Needs no null check: CopyTree has already thrown for a type that is not registered.
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*from)));
        info->CopyFields(info->fromObject(const_cast<Component*>(from)), info->fromObject(to), ctx);
    }
    return copy;
}

SceneObject* Instantiation::Place(std::shared_ptr<SceneObject> copy, Transform* parent) {
    Engine& engine = Engine::Require();
    SceneObject* raw = copy.get();
    if (parent != nullptr) {
        SceneObject& p = parent->GetSceneObject();
        if (p.IsDestroyed()) throw DestroyedObjectError("cannot place a copy under the destroyed object '" + p.Name() + "'");
        AttachDetached(p, std::move(copy));
        // A parent in no scene leaves the copy linked but not activated.
        if (p.scene_ == nullptr) return raw;
        raw->Walk([&](SceneObject& o) { o.scene_ = p.scene_; });
    } else {
        Scene& scene = engine.ActiveScene();
        raw->Walk([&](SceneObject& o) { o.scene_ = &scene; });
        // A top-level object has no parent to hold it inactive, so only its own flag counts.
        raw->RecomputeActiveInHierarchy(true);
        scene.roots_.push_back(std::move(copy));
    }
    // Comes after linking and scene assignment, so activation finds the tree where it will stay.
    if (raw->IsLive()) engine.Activated(*raw);
    return raw;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    CloneContext ctx;
    return Instantiation::Place(Instantiation::CloneDetached(original, ctx), parent);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    CloneContext ctx;
    auto copy = Instantiation::CloneDetached(original, ctx);
    // The pose is given in world space: set it before any handler runs.
    Transform& t = copy->GetTransform();
    if (parent != nullptr) {
        t.SetLocalPosition(parent->InverseTransformPoint(position));
        // Local rotation is the parent's inverse times the world rotation: if both are 90 degrees
        // about z, the result is the identity. Normalizing removes rounding drift.
        t.SetLocalRotation(Quaternion::Normalize(Quaternion::Inverse(parent->Rotation()) * rotation));
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    return Instantiation::Place(std::move(copy), parent);
}

}  // namespace Platform
