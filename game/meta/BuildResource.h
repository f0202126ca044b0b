#pragma once
// The building catalogue: every building of every world, loaded once from the resource
// "Building/BuildResource" and kept for the process. Ids must be unique: a repeated one
// rejects the catalogue, naming it and the id.
#include <vector>

#include "game/meta/BuildItem.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class BuildResource : public Platform::DataAsset {
public:
    static constexpr const char* kPath = "Building/BuildResource";

    // Raises AssetError naming the resource when it is missing or malformed.
    static BuildResource& Instance();
    const std::vector<Platform::Ref<BuildItem>>& GetBuildItems() const { return buildItems; }
    // The building with `id`, or null.
    BuildItem* Find(int id) const;

    void OnEnable() override;
    static void Describe(Platform::TypeBuilder<BuildResource>& t);

    // Authored.
    /// Every building of every world.
    std::vector<Platform::Ref<BuildItem>> buildItems;

private:
    static inline Platform::Ref<BuildResource> instance;
};

}  // namespace Quellbrook::Controller
