#pragma once
// One visible tab of several: tab 0 when it starts, then the one `Tab` chooses (bound to the
// tab buttons by authored calls). An index outside the tabs hides them all.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class MenuTab : public Platform::Component {
public:
    // Authored.
    /// One object per tab.
    std::vector<Platform::Ref<Platform::SceneObject>> tabs;

    // Run-time: the tab shown.
    int index = 0;

    void OnStart() override;

    void Tab(int i);
    void HideAllTab();
    void ShowTab(int i);

    static void Describe(Platform::TypeBuilder<MenuTab>& t);
};

}  // namespace Quellbrook::Controller
