/*
 * Serves the building catalogue from one shared reference, loading the asset on first use and
 * checking its rows when the asset is enabled, so a lookup by id can stop at the first match.
 */
#include "game/meta/BuildResource.h"

#include <set>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Controller {

BuildResource& BuildResource::Instance() {
    if (BuildResource* r = instance.Get()) return *r;
    BuildResource* loaded = nullptr;
    try {
        loaded = Platform::Resources::Load<BuildResource>(kPath);
    } catch (const Platform::AssetError& e) {
        throw Platform::AssetError(std::string("the building catalogue \"") + kPath + "\" could not be loaded: " + e.what());
    }
    // Stored only after a load that did not throw, so a failed load leaves the reference empty and
    // the next call tries again.
    instance = loaded;
    return *loaded;
}

BuildItem* BuildResource::Find(int id) const {
    for (const auto& b : buildItems)
        if (BuildItem* item = b.Get(); item && item->id == id) return item;
    return nullptr;
}

void BuildResource::OnEnable() {
    std::set<int> ids;
    for (size_t i = 0; i < buildItems.size(); ++i) {
        const BuildItem* b = buildItems[i].Get();
        if (b == nullptr) throw Platform::AssetError("buildItems[" + std::to_string(i) + "] names no building");
        // insert reports false for an id already in the set: ids 3, 5, 3 throw at buildItems[2].
        if (!ids.insert(b->id).second)
            throw Platform::AssetError("buildItems[" + std::to_string(i) + "]: building id " + std::to_string(b->id) +
                                       " is listed twice");
    }
}

void BuildResource::Describe(Platform::TypeBuilder<BuildResource>& t) { t.Field("buildItems", &BuildResource::buildItems); }

PLATFORM_REGISTER_TYPE(BuildResource, "Quellbrook.Controller.BuildResource")

}  // namespace Quellbrook::Controller
