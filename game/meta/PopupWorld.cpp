#include "game/meta/PopupWorld.h"

#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::UI {

using Data::DataHander;
using Platform::Action;

void PopupWorld::Describe(Platform::TypeBuilder<PopupWorld>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupWorld::btnBack)
        .Field("viewWorlds", &PopupWorld::viewWorlds)
        .Field("scrollWorld", &PopupWorld::scrollWorld)
        .Method("SelectWorld", &PopupWorld::SelectWorld)
        .Method("UpdateKingdomWorld", &PopupWorld::UpdateKingdomWorld)
        .Method("Back", &PopupWorld::Back);
}

PLATFORM_REGISTER_TYPE(PopupWorld, "Quellbrook.UI.PopupWorld")

void PopupWorld::Initialize(Action<> actionUpdate, Action<> actionBackToGameplay) {
    _actionUpdate = std::move(actionUpdate);
    _actionBackToGamePlay = std::move(actionBackToGameplay);
    UpdateDisplay();
    if (auto* b = btnBack.Get()) {
        const Action<> back = Action<>::Bind(this, &PopupWorld::Back);
        b->OnClick().Remove(back);
        b->OnClick().Add(back);
    }
}

void PopupWorld::UpdateDisplay() {
    Controller::ViewWorldController::UnlockIndexInRange(static_cast<int>(viewWorlds.size()));
    for (const auto& c : viewWorlds)
        if (auto* card = c.Get()) card->Init(scrollWorld.Get());
}

void PopupWorld::SelectWorld(int index) {
    DataHander::currentWorld = index;
    DataHander::SaveCurrentWorld();
}

void PopupWorld::UpdateKingdomWorld() {
    if (_actionUpdate) _actionUpdate();
}

void PopupWorld::Back() {
    GamePopup::Instance().Hide();
    if (_actionBackToGamePlay) _actionBackToGamePlay();
    else DataHander::isKingdom = true;
}

}  // namespace Quellbrook::UI
