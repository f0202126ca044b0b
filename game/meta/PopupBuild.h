#pragma once
// The build list of the current world. A row's button builds (its authored calls: the row's
// Build, then UpdateKingDom here) and hands over to the kingdom screen.
#include <vector>

#include "game/meta/BuildItemController.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ScrollRect.h"

namespace Quellbrook::UI {

class PopupBuild : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    /// The build button the tutorial hand points at.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnTutorial;
    /// The rows' scroll view.
    Platform::Ref<Platform::ScrollRect> content;
    /// Tutorial hand.
    Platform::Ref<Platform::SceneObject> handToBuild;
    /// One per world; the index is the world.
    std::vector<Platform::Ref<Controller::BuildController>> builds;

    static constexpr float kTutorialDelaySeconds = 0.1f;

    // Run-time state.
    Platform::Action<> _actionUpdate;
    Platform::Ref<Platform::SceneObject> hand;

    void Initialize(Platform::Action<> actionUpdate);
    void ShowBuild(int index) { UpdateDisplay(index); }
    void UpdateDisplay(int index);
    void UpdateKingDom();
    void Back();

    static void Describe(Platform::TypeBuilder<PopupBuild>& t);
};

}  // namespace Quellbrook::UI
