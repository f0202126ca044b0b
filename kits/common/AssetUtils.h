#pragma once
// Lists of every loaded object of a type: what the scenes hold, active or not, and what the
// asset cache holds (templates with their whole hierarchies, data assets, pictures).
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class AssetUtils {
public:
    // Scene objects first (active scene, then survivors, in hierarchy order, each object's
    // components after it), then cached assets in the cache's order.
    template <class T>
    static std::vector<T*> FindAllAssets() {
        std::vector<T*> out;
        ForEachLoadedObject([&](Platform::Object& o) {
            if (T* t = dynamic_cast<T*>(&o)) out.push_back(t);
        });
        return out;
    }
    // The T components of every loaded scene object, in the same order.
    template <class T>
    static std::vector<T*> FindAllAssetComponents() {
        std::vector<T*> out;
        for (Platform::SceneObject* o : FindAllAssets<Platform::SceneObject>())
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    // Marks an asset as changed for authoring tools; the game has none.
    static void SetDirty(const Platform::Object* obj) {}

private:
    // `visit` only looks: it must not add or destroy objects.
    static void ForEachLoadedObject(const std::function<void(Platform::Object&)>& visit);
};
