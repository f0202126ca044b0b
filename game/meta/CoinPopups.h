#pragma once
// What the three one-off coin popups share: their coin reward hides the reward buttons first,
// pays twice the base through the scene's coin burst and closes the popup after the credit.
#include <functional>
#include <initializer_list>

#include "kits/uniui/UniButton.h"
#include "platform/core/Object.h"

namespace Platform {
class Transform;
}

namespace Quellbrook::Meta {

// Hides `buttons`, then the coin reward of `score` from `from` to `icon`; `close` runs after
// the credit.
void RewardAndClose(int score, const Platform::Ref<Kestrelvane::UniUI::UniButton>& from,
                    const Platform::Ref<Platform::Transform>& icon,
                    std::initializer_list<const Platform::Ref<Kestrelvane::UniUI::UniButton>*> buttons,
                    std::function<void()> close);

}  // namespace Quellbrook::Meta
