#pragma once
// One building of the kingdom: its id, its stages in build order and, as run-time copies of
// what is stored under its id, the spot's placement and the harvest stamp. Loaded from
// "Building/Items/<id>"; when it is read the stored placement and stamp are read with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace Quellbrook::Controller {

class BuildItem : public Platform::DataAsset {
public:
    struct Item {
        /// The building as it stands at this stage.
        Platform::Ref<Platform::Sprite> sprite;
        /// Coins to build this stage (from the one before), at least 0.
        int price = 0;
        /// Coins made per cycle, at least 0.
        int fishCoin = 0;
        /// Cycle length in seconds, at least 1.
        int timeReceiveCoin = 60;
        /// Skin of the animated building view at this stage; empty for none.
        std::string skinName;
        static void Describe(Platform::TypeBuilder<Item>& t);
    };

    // Authored.
    /// Unique over every world; keys the building's stored values.
    int id = 0;
    /// The stages; stage n is entry n - 1.
    std::vector<Item> item;

    // Run-time copies of the stored values.
    /// The spot's local position; (0, 0, 0) means no saved placement.
    Platform::Vector3 position{0, 0, 0};
    /// The spot's local scale.
    Platform::Vector3 scale{1, 1, 1};
    /// The last harvest; the earliest time when none is stored or it is unreadable.
    Platform::DateTime timeHasCoin;

    void OnEnable() override;
    // Reads the stored placement and stamp again (a new process does this at load).
    void LoadStored();

    static void Describe(Platform::TypeBuilder<BuildItem>& t);

    // "x,y,z,sx,sy,sz" in the invariant short form.
    static std::string FormatPlacement(Platform::Vector3 position, Platform::Vector3 scale);
    struct Placement {
        Platform::Vector3 position;
        Platform::Vector3 scale;
    };
    // Six finite numbers joined by ","; anything else is nullopt.
    static std::optional<Placement> ParsePlacement(std::string_view text);
};

}  // namespace Quellbrook::Controller
