#pragma once
// Scene-object helpers the rope builder leans on: clearing typed children, cycling through
// a list with wrap-around, copying templates under a parent and averaging points.
#include <cstdint>
#include <span>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

class ObjectUtils {
public:
    // Destroys the object of every T found on `t`'s object and its active descendants, the
    // last found first. `immediate` destroys during the call (assets only when `asset` is
    // set); otherwise at the end of the frame.
    template <class T>
    static void ClearChildrenOfType(Platform::Transform& t, bool immediate, bool asset) {
        std::vector<Platform::Ref<T>> found;
        for (T* c : t.GetSceneObject().GetComponentsInChildren<T>(false)) found.emplace_back(c);
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            T* c = it->Get();
            if (c == nullptr) continue;
            Platform::SceneObject* owner = c->Owner();
            if (!Platform::IsAlive(owner)) continue;
            if (immediate) {
                Platform::DestroyImmediate(owner, asset);
            } else {
                Platform::Destroy(owner);
            }
        }
    }

    // Wrap-around index in 0 .. count - 1; 0 when count <= 0.
    static std::int32_t Repeat(std::int32_t value, std::int32_t count);

    // The items in turn with wrap-around both ways; an empty list is an index error.
    template <class T>
    static T& GetRepeat(std::vector<T>& l, std::int32_t i) {
        return Velmo::Common::Detail::At(std::span<T>(l), Repeat(i, Velmo::Common::Detail::Count(l.size())));
    }
    template <class T>
    static const T& GetRepeat(const std::vector<T>& l, std::int32_t i) {
        return Velmo::Common::Detail::At(std::span<const T>(l), Repeat(i, Velmo::Common::Detail::Count(l.size())));
    }

    // A copy of the template's object under `parent`, keeping the template's local pose now
    // relative to the parent. `connectPrefab` only matters to authoring tools.
    template <class T>
    static T* InstantiatePrefab(const T& templateComponent, Platform::Transform* parent, bool connectPrefab) {
        return Platform::Instantiate(templateComponent, parent);
    }

    // The mean of the points, summed in order from zero; zero for an absent or empty list.
    static Platform::Vector3 AverageVectors(const std::vector<Platform::Vector3>* vs);
    static Platform::Vector3 AverageVectors(const std::vector<Platform::Vector3>& vs) { return AverageVectors(&vs); }
};
