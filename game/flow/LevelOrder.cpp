/*
 * Checks the order and index held in Data and saves what it replaces through DataController. The
 * order is judged as a whole, so one bad entry discards all of it. Duplicate entries and an index
 * past the end pass unchanged.
 */
#include "game/flow/LevelOrder.h"

#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataKey.h"
#include "kits/common/Util.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace Quellbrook::Data {

bool LevelOrder::Repair() {
    bool changed = false;
    const int maxLevel = Common::Config::MaxLevel();
    if (Data::levelList) {
        const std::vector<int>& order = *Data::levelList;
        bool bad = static_cast<int>(order.size()) > maxLevel;
        // With maxLevel 20, an entry of 0 or 21 marks the order bad.
        for (int level : order) bad = bad || level < 1 || level > maxLevel;
        if (bad) {
            // Logged before the save below, while Prefs still holds the damaged text to quote.
            Platform::Log::Warning("The saved level order \"" + Platform::Prefs::GetString(DataKey::LEVEL_DATA) +
                                   "\" does not fit levels 1 to " + std::to_string(maxLevel) + "; a new order is made");
            std::vector<int> fresh;
            for (int i = 1; i <= maxLevel; ++i) fresh.push_back(i);
            Velmo::Common::Util::Shuffle(fresh);
            Data::levelList = std::move(fresh);
            DataController::SaveLevelList();
            Data::currentLevelIndex = 0;
            DataController::SaveCurrentLevelIndex();
            return true;
        }
    }
    // Also reached when no order is saved, so the index is checked either way.
    if (Data::currentLevelIndex < 0) {
        Data::currentLevelIndex = 0;
        DataController::SaveCurrentLevelIndex();
        changed = true;
    }
    return changed;
}

}  // namespace Quellbrook::Data
