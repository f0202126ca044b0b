/*
 * Starts a popup's coin reward by hiding its buttons and handing the payment to FishCoinManager,
 * which runs the close step after crediting.
 */
#include "game/meta/CoinPopups.h"

#include "game/meta/ButtonWiring.h"
#include "game/meta/FishCoinManager.h"
#include "platform/core/Transform.h"

namespace Quellbrook::Meta {

void RewardAndClose(int score, const Platform::Ref<Kestrelvane::UniUI::UniButton>& from,
                    const Platform::Ref<Platform::Transform>& icon,
                    std::initializer_list<const Platform::Ref<Kestrelvane::UniUI::UniButton>*> buttons,
                    std::function<void()> close) {
    // An empty `from` gives null: no coins fly, but the credit and the close still run.
    Platform::Transform* start = from.Get() ? &from->GetTransform() : nullptr;
    for (const auto* b : buttons) Show(*b, false);
    FishCoinManager::AddScore(score, start, icon.Get(), std::move(close));
}

}  // namespace Quellbrook::Meta
