/*
 * Picks a prize skin and hands it to the player. The two draws return pointers into the catalogue
 * and change nothing; GrantSkin then marks ownership through the catalogue and makes the skin the
 * selected one.
 */
#include "game/meta/SkinGift.h"

#include <algorithm>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/meta/SkinResources.h"
#include "platform/core/EngineRandom.h"

namespace Quellbrook::Meta {

SkinData* DrawGiftCandidate(SkinResources& catalogue) {
    std::vector<SkinData*> candidates;
    for (SkinData& s : catalogue.skins)
        if (!s.isHas && !s.isDailyReward) candidates.push_back(&s);
    if (candidates.empty()) return nullptr;
    const int n = static_cast<int>(candidates.size());
    // Range excludes its upper bound: with four candidates, Range(0, 3) yields 0 to 2. A single
    // candidate skips the call.
    return candidates[static_cast<size_t>(n == 1 ? 0 : Platform::EngineRandom::Range(0, n - 1))];
}

SkinData* DrawAnySkin(SkinResources& catalogue) {
    const int n = static_cast<int>(catalogue.skins.size());
    if (n == 0) return nullptr;
    // With one entry this asks for Range(1, 0), and the clamp brings the result to index 0.
    const int index = std::clamp(Platform::EngineRandom::Range(1, n - 1), 0, n - 1);
    return &catalogue.skins[static_cast<size_t>(index)];
}

void GrantSkin(const SkinData& skin) {
    const std::string id = skin.id;
    if (SkinResources* catalogue = SkinResources::Instance()) catalogue->SetIsHasSkin(id);
    Data::Data::currentPlayerID = id;
    Data::DataController::SaveCurrentPlayerID();
}

}  // namespace Quellbrook::Meta
