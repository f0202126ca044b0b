#pragma once
// One world's kingdom view: its building spots and its two bonuses.
#include <vector>

#include "game/meta/ViewKingdomItem.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace Quellbrook::Controller {

class ViewKingDomController : public Platform::Component {
public:
    // Authored.
    /// Coins the kingdom-complete popup of this world offers.
    int coinBonus = 1000;
    /// Total of the new-world bonus, paid as five coins of a fifth each.
    int coinBonusNewWorld = 1000;
    /// The world's building spots.
    std::vector<Platform::Ref<ViewKingdomItem>> views;

    void Init(Platform::Canvas* canvas, Platform::Transform* fishCoinTransform);
    // The first spot of building `id`; null when none has it.
    Platform::Transform* ViewBuildItemTrans(int id) const;
    ViewKingdomItem* ViewOf(int id) const;
    void Hide();
    // Every spot built to its last stage.
    bool IsComplete() const;

    void CheckAuthored() const override;
    static void Describe(Platform::TypeBuilder<ViewKingDomController>& t);
};

}  // namespace Quellbrook::Controller
