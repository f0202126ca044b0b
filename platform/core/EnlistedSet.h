#pragma once
// Components of one kind kept in a list while they are enabled on a live object, for lookups
// that would otherwise walk the whole scene every frame (the main camera, the canvases). The
// components join and leave from their Enlisted/Delisted hooks and their destructor; the list
// hands out those of the running engine's scenes in the order a walk of the scene meets them,
// sorted again only when the list or the hierarchy changed.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Platform {

template <class T>
class EnlistedSet {
public:
    // The one list of T. Never destroyed: components may outlive static teardown.
    static EnlistedSet& Shared() {
        static auto* set = new EnlistedSet();
        return *set;
    }
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
        dirty_ = true;
    }
    void Remove(T* c) {
        std::erase(items_, c);
        std::erase(ordered_, c);
    }

    // Those in the running engine's active and surviving scenes, in hierarchy order (an
    // object before its children, components in their order on it). Valid until the next Add,
    // Remove or hierarchy change: copy it before running anything that may change those.
    const std::vector<T*>& InOrder() {
        Engine* e = Engine::Current();
        if (e == nullptr) {
            ordered_.clear();
            dirty_ = true;
            return ordered_;
        }
        if (dirty_ || engine_ != e || version_ != SceneObject::HierarchyVersion()) Order(*e);
        return ordered_;
    }

private:
    struct Keyed {
        std::vector<std::uint32_t> path;  // scene, root index, child indices, component index
        T* item;
    };
    static bool PathOf(Engine& engine, const T& c, std::vector<std::uint32_t>& path) {
        const SceneObject* o = c.Owner();
        if (o == nullptr) return false;
        const Scene* scene = o->GetScene();
        std::uint32_t rank;
        if (scene == &engine.ActiveScene())
            rank = 0;
        else if (scene == &engine.SurvivorScene())
            rank = 1;
        else
            return false;
        auto indexIn = [](const std::vector<std::shared_ptr<SceneObject>>& list, const SceneObject* x) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].get() == x) return static_cast<std::uint32_t>(i);
            return ~std::uint32_t{0};
        };
        std::uint32_t component = 0;
        for (const auto& other : o->Components()) {
            if (other.get() == &c) break;
            ++component;
        }
        path.clear();
        path.push_back(component);
        for (const SceneObject* x = o; x != nullptr; x = x->Parent())
            path.push_back(x->Parent() ? indexIn(x->Parent()->Children(), x) : indexIn(scene->RootObjects(), x));
        path.push_back(rank);
        std::reverse(path.begin(), path.end());
        return true;
    }
    void Order(Engine& e) {
        keyed_.clear();
        for (T* c : items_) {
            Keyed k{{}, c};
            if (PathOf(e, *c, k.path)) keyed_.push_back(std::move(k));
        }
        // Objects compare by their paths (an ancestor's is a prefix of its descendants', so it
        // comes first); components of one object by their place on it, the path's last entry.
        std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
            const size_t an = a.path.size() - 1, bn = b.path.size() - 1;
            const size_t n = std::min(an, bn);
            for (size_t i = 0; i < n; ++i)
                if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
            if (an != bn) return an < bn;
            return a.path[an] < b.path[bn];
        });
        ordered_.clear();
        for (const Keyed& k : keyed_) ordered_.push_back(k.item);
        engine_ = &e;
        version_ = SceneObject::HierarchyVersion();
        dirty_ = false;
    }

    std::vector<T*> items_;
    std::vector<T*> ordered_;
    std::vector<Keyed> keyed_;
    const Engine* engine_ = nullptr;
    std::uint64_t version_ = 0;
    bool dirty_ = true;
};

}  // namespace Platform
