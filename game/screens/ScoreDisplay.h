#pragma once
// The coin counter of every screen that shows coins. When the player's coins differ from
// the shown number it counts there over 0.25 s of scaled time (default ease), each running
// whole number written into its first rich-text label; coins that change during a count are
// shown at its end at once. Its shop button opens the shop.
#include "game/flow/Singleton.h"
#include "kits/uniui/UniButton.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RichLabel.h"

namespace Quellbrook::Controller {

class ScoreDisplay : public Pattern::Singleton<ScoreDisplay> {
public:
    static constexpr float kCountSeconds = 0.25f;

    // Authored.
    /// Opens the shop.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnShop;

    // Run-time.
    /// The number the counter shows; 0 when the scene starts, so it counts up to the coins.
    int coinValue = 0;
    /// A count is running.
    bool isUpdate = false;

    void OnStart() override;
    void OnUpdate() override;

    void ShowPopupShop();
    // The shop's back action: closes the top popup, then refreshes the menu when one is loaded.
    void Back();
    // Shows the current coins at once.
    void UpdateScoreDisplay();

    static void Describe(Platform::TypeBuilder<ScoreDisplay>& t);

private:
    void Write(int value);
};

}  // namespace Quellbrook::Controller
