#pragma once
// Scene-object helpers: clearing typed children, cycling through a list with wrap-around,
// copying templates under a parent, averaging points, measuring bounds and laying objects
// out in rows, finding components in the active scene, copying 3D body settings and
// waiting in a routine.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"
#include "kits/common/SceneBounds.h"
#include "platform/core/Bounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/ui/RectTransform.h"

// Where AutoGet looks for a component.
enum class GetDir : std::int32_t { Self = 0, Child = 1, Parent = 2 };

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
    // relative to the parent. With `connectPrefab` the copy remembers the template's object,
    // so an authoring tool writes it back as an instance of that template.
    template <class T>
    static T* InstantiatePrefab(const T& templateComponent, Platform::Transform* parent, bool connectPrefab) {
        T* copy = Platform::Instantiate(templateComponent, parent);
        if (connectPrefab) {
            const auto* original = dynamic_cast<const Platform::Component*>(Platform::Detail::AsObject(&templateComponent));
            auto* counterpart = dynamic_cast<Platform::Component*>(const_cast<Platform::Object*>(Platform::Detail::AsObject(copy)));
            if (original != nullptr && counterpart != nullptr && counterpart->Owner() != nullptr)
                counterpart->Owner()->ConnectToTemplate(original->Owner());
        }
        return copy;
    }

    // The mean of the points, summed in order from zero; zero for an absent or empty list.
    static Platform::Vector3 AverageVectors(const std::vector<Platform::Vector3>* vs);
    static Platform::Vector3 AverageVectors(const std::vector<Platform::Vector3>& vs) { return AverageVectors(&vs); }

    // Combined world bounds of the T components under `go` (inactive and disabled ones only
    // with includeInactive); without a getter a component's 3D collider, 2D collider or
    // renderer bounds are used. A first box with no size is replaced by the next.
    template <class T>
    static Platform::Bounds GetBounds(const Platform::SceneObject& go, bool includeInactive,
                                      const Velmo::Common::BoundsGetter<T>& getBounds = nullptr) {
        return Velmo::Common::Detail::GetBounds<T>(go, includeInactive, getBounds);
    }
    // Over several objects: the live ones' bounds, the first as it is, the rest enclosed;
    // empty bounds when none is alive.
    template <class T>
    static Platform::Bounds GetBounds(bool includeInactive, const Velmo::Common::BoundsGetter<T>& getBounds,
                                      std::span<Platform::SceneObject* const> gos) {
        return Velmo::Common::Detail::GetBounds<T>(includeInactive, getBounds, gos);
    }
    template <class T>
    static Platform::Bounds GetBounds(bool includeInactive, const Velmo::Common::BoundsGetter<T>& getBounds,
                                      std::initializer_list<Platform::SceneObject*> gos) {
        return Velmo::Common::Detail::GetBounds<T>(includeInactive, getBounds,
                                                   std::span<Platform::SceneObject* const>(gos.begin(), gos.size()));
    }
    static Platform::Bounds GetRendererBounds(const Platform::SceneObject& go, bool includeInactive);
    static Platform::Bounds GetColliderBounds(const Platform::SceneObject& go, bool includeInactive);
    static Platform::Bounds GetCollider2DBounds(const Platform::SceneObject& go, bool includeInactive);

    // The smallest box holding every point; empty bounds for no points. An absent list
    // raises NullReferenceError.
    static Platform::Bounds GetBounds(const std::vector<Platform::Vector3>* vs);
    static Platform::Bounds GetBounds(const std::vector<Platform::Vector3>& vs) { return GetBounds(&vs); }

    // Lays the items out in rows left to right, bottom to top, by their renderer bounds
    // (inactive ones included): a row ends before an item that would pass the larger of
    // `minRowX` and the square root of the summed widths and gaps. The group is then moved
    // so that `parent`'s renderer bounds are centred on it. A null or destroyed item raises
    // the platform's error.
    template <class T>
    static void DistributeObjects(std::span<T* const> list, Platform::Transform& parent, Platform::Vector2 spacing,
                                  float minRowX) {
        std::vector<Platform::Transform*> items;
        items.reserve(list.size());
        for (T* item : list) items.push_back(&ItemTransform(Platform::Detail::AsObject(item)));
        Distribute(items, parent, spacing, minRowX);
    }
    template <class T>
    static void DistributeObjects(const std::vector<T*>& list, Platform::Transform& parent, Platform::Vector2 spacing,
                                  float minRowX) {
        DistributeObjects(std::span<T* const>(list), parent, spacing, minRowX);
    }

    // Mass, drag, angular drag, constraints, rotation freeze, gravity use, kinematic flag and
    // collision detection mode, in that order.
    static void CopyRigidbody(const Platform::Rigidbody& from, Platform::Rigidbody& to);

    // The rectangle of `size` centred on `center`; `r` is not read.
    static Platform::Rect FromCenter(const Platform::Rect& r, Platform::Vector2 center, Platform::Vector2 size);

    // The first live T under the active scene's root objects (inactive ones included), in
    // root order, or null.
    template <class T>
    static T* GetSceneObjectOfType() {
        for (const auto& root : Platform::Engine::Require().ActiveScene().RootObjects()) {
            T* t = root->GetComponentInChildren<T>(true);
            if (t != nullptr && Platform::IsAlive(Platform::Detail::AsObject(t))) return t;
        }
        return nullptr;
    }

    // Every T under the root objects, inactive ones included, gathered when enumerated.
    template <class T>
    class SceneObjectsOfType {
    public:
        std::vector<T*> ToVector() const {
            std::vector<T*> out;
            for (const auto& root : Platform::Engine::Require().ActiveScene().RootObjects())
                for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
            return out;
        }
        // Each enumeration (each begin()) looks at the scene as it is then; end() is a
        // marker that matches any enumeration's end, whichever is asked for first.
        class iterator {
        public:
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            using reference = T* const&;
            using pointer = T* const*;
            using iterator_category = std::forward_iterator_tag;
            iterator() = default;
            explicit iterator(std::shared_ptr<const std::vector<T*>> items) : items_(std::move(items)) {}
            reference operator*() const { return (*items_)[i_]; }
            iterator& operator++() {
                ++i_;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++i_;
                return old;
            }
            bool operator==(const iterator& o) const {
                if (AtEnd() || o.AtEnd()) return AtEnd() == o.AtEnd();
                return items_ == o.items_ && i_ == o.i_;
            }

        private:
            bool AtEnd() const { return !items_ || i_ >= items_->size(); }
            std::shared_ptr<const std::vector<T*>> items_;
            std::size_t i_ = 0;
        };
        iterator begin() const { return iterator(std::make_shared<const std::vector<T*>>(ToVector())); }
        iterator end() const { return iterator(); }
    };
    template <class T>
    static SceneObjectsOfType<T> GetSceneObjectsOfType() {
        return {};
    }

    // (object, "scene") for each active loaded T when `scene` is set; `assets` has no effect.
    template <class T>
    static std::vector<std::pair<T*, std::string>> GetObjectsOfType(bool scene, bool assets) {
        std::vector<std::pair<T*, std::string>> out;
        if (!scene) return out;
        for (T* t : Platform::Engine::Require().FindObjectsOfType<T>(false)) out.emplace_back(t, "scene");
        return out;
    }

    // Fills `target` with the T on (Self), under (Child) or above (Parent) `o`'s object; it is
    // overwritten even when nothing is found.
    template <class T>
    static void AutoGet(const Platform::Component& o, Platform::Ref<T>& target, GetDir dir, bool inactiveChild) {
        Platform::SceneObject& go = o.GetSceneObject();
        switch (dir) {
            case GetDir::Child:
                target = go.GetComponentInChildren<T>(inactiveChild);
                break;
            case GetDir::Parent:
                target = go.GetComponentInParent<T>();
                break;
            default:
                target = go.GetComponent<T>();
                break;
        }
    }

    // Waits once for `yield`, then calls `onComplete` when there is one.
    template <class Wait>
    static Platform::Routine WaitRoutine(Wait yield, std::function<void()> onComplete) {
        co_await std::move(yield);
        if (onComplete) onComplete();
    }
    // Starts WaitRoutine on `c`: it stops with c's object.
    template <class Wait>
    static Platform::RoutineHandle TWLEWait(Platform::Component& c, Wait yield, std::function<void()> onComplete) {
        return c.StartRoutine(WaitRoutine(std::move(yield), std::move(onComplete)));
    }

private:
    static Platform::Transform& ItemTransform(const Platform::Object* item);
    static void Distribute(const std::vector<Platform::Transform*>& items, Platform::Transform& parent,
                           Platform::Vector2 spacing, float minRowX);
};
