#pragma once
// The world selector: one card per world. A card's press (its authored calls: SelectWorld
// with its index, then UpdateKingdomWorld) stores the world and hands over to the opener.
#include <vector>

#include "game/meta/ViewWorldController.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupWorld : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    /// The cards, in world order.
    std::vector<Platform::Ref<Controller::ViewWorldController>> viewWorlds;
    /// The horizontal list of cards, snapping page by page.
    Platform::Ref<Platform::SceneObject> scrollWorld;

    // Run-time state.
    Platform::Action<> _actionUpdate;
    Platform::Action<> _actionBackToGamePlay;

    void Initialize(Platform::Action<> actionUpdate, Platform::Action<> actionBackToGameplay);
    void UpdateDisplay();
    void SelectWorld(int index);
    void UpdateKingdomWorld();
    void Back();

    static void Describe(Platform::TypeBuilder<PopupWorld>& t);
};

}  // namespace Quellbrook::UI
