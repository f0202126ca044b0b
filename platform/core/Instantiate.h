#pragma once
// Copies of objects: templates and live subtrees alike. A copy takes the original's authored
// fields, name, tag, layer, active flag and local pose (relative to its new parent), starts
// its run-time state afresh, and has every reference into the copied subtree pointed at the
// copy. Handlers of the copy run only once the whole copy exists.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

class SceneObject;
class Transform;

// How deep authored object trees may nest: the root is level 1. Readers and copies refuse
// deeper trees with an error before descending, so no tree can exhaust the stack.
inline constexpr int MaxTreeDepth = 256;

class Instantiation {
public:
    // A detached copy (in no scene); `ctx` maps every original object and component to its copy.
    // InvalidOperationError for a tree deeper than MaxTreeDepth.
    static std::shared_ptr<SceneObject> CloneDetached(const SceneObject& original, CloneContext& ctx);
    // Puts a detached copy under `parent` (null: the top of the active scene) and starts it.
    static SceneObject* Place(std::shared_ptr<SceneObject> copy, Transform* parent);
    // Links a detached child under a detached parent (the template reader builds trees so).
    static void AttachDetached(SceneObject& parent, std::shared_ptr<SceneObject> child);
    // Levels of the tree under and including `root` (1 for an object without children).
    static int Height(const SceneObject& root);

private:
    static std::shared_ptr<SceneObject> CopyTree(const SceneObject& src, CloneContext& ctx,
                                                 std::vector<std::pair<const Component*, Component*>>& pairs, int depth);
};

SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies the component's object and returns the copy's counterpart of the component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    CloneContext ctx;
    const Object* asObject = Detail::AsObject(&component);
    auto* c = dynamic_cast<const Component*>(asObject);
    if (c == nullptr || c->Owner() == nullptr) throw ArgumentNullError("original");
    auto copy = Instantiation::CloneDetached(*c->Owner(), ctx);
    T* counterpart = ResolveAs<T>(ctx.Remap(const_cast<Object*>(asObject)));
    Instantiation::Place(std::move(copy), parent);
    return counterpart;
}

}  // namespace Platform
