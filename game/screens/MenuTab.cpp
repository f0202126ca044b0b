/*
 * Switches between tab objects by hiding all of them and then showing the chosen one, so at most
 * one listed object is left active.
 */
#include "game/screens/MenuTab.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::MenuTab, "Quellbrook.Controller.MenuTab")

namespace Quellbrook::Controller {

void MenuTab::Describe(Platform::TypeBuilder<MenuTab>& t) {
    t.Field("tabs", &MenuTab::tabs).Method("Tab", &MenuTab::Tab).Method("HideAllTab", &MenuTab::HideAllTab);
}

void MenuTab::OnStart() { Tab(0); }

void MenuTab::Tab(int i) {
    // Stored before the range check, so index can hold a value that has no tab.
    index = i;
    HideAllTab();
    ShowTab(i);
}

void MenuTab::HideAllTab() {
    for (auto& tab : tabs)
        if (auto* o = tab.Get()) o->SetActive(false);
}

void MenuTab::ShowTab(int i) {
    // With three tabs, 0 to 2 pass; -1 is caught before the unsigned cast.
    if (i < 0 || static_cast<size_t>(i) >= tabs.size()) {
        Platform::Log::Error("MenuTab on '" + GetSceneObject().Name() + "' has no tab " + std::to_string(i) +
                             " (tabs: " + std::to_string(tabs.size()) + ")");
        return;
    }
    if (auto* o = tabs[static_cast<size_t>(i)].Get()) o->SetActive(true);
}

}  // namespace Quellbrook::Controller
