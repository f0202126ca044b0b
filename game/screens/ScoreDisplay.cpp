/*
 * Polls the player's coins each frame and animates the label towards them. OnUpdate starts a count
 * when `coinValue` is out of date, Write puts each number on the label, and the tween's end brings
 * `coinValue` level again. The shop button goes through GamePopup, which is handed Back as its
 * action.
 */
#include "game/screens/ScoreDisplay.h"

#include "game/flow/Data.h"
#include "game/screens/GamePopup.h"
#include "game/screens/MenuController.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::ScoreDisplay, "Quellbrook.Controller.ScoreDisplay")

namespace Quellbrook::Controller {

using Platform::Action;
using Quellbrook::Data::Data;

void ScoreDisplay::Describe(Platform::TypeBuilder<ScoreDisplay>& t) {
    t.Include<Pattern::Singleton<ScoreDisplay>>()
        .Field("btnShop", &ScoreDisplay::btnShop)
        .Method("ShowPopupShop", &ScoreDisplay::ShowPopupShop);
}

void ScoreDisplay::OnStart() {
    if (auto* b = btnShop.Get()) {
        // Removing before adding keeps a handler that is already bound from being added twice.
        b->OnClick().Remove(Action<>::Bind(this, &ScoreDisplay::ShowPopupShop));
        b->OnClick().Add(Action<>::Bind(this, &ScoreDisplay::ShowPopupShop));
    }
}

void ScoreDisplay::OnUpdate() {
    // `coinValue` keeps the old number until the count ends, so without `isUpdate` a new tween
    // would start on each frame of a running one.
    if (coinValue == Data::currentCoin || isUpdate) return;
    isUpdate = true;
    Platform::Tweens::Int(coinValue, Data::currentCoin, kCountSeconds, [this](int v) { Write(v); })
        .SetTarget(this)
        .OnComplete([this] {
            // Read again because the coins may have moved: a count from 100 to 150 ends on 170 if
            // 20 more arrived meanwhile.
            coinValue = Data::currentCoin;
            Write(coinValue);
            isUpdate = false;
        });
}

// The label is looked up on each call; without one nothing is written.
void ScoreDisplay::Write(int value) {
    if (auto* text = GetSceneObject().GetComponentInChildren<Platform::RichLabel>())
        text->SetText(Platform::TextForms::FormatInt(value));
}

void ScoreDisplay::UpdateScoreDisplay() { Write(Data::currentCoin); }

void ScoreDisplay::ShowPopupShop() {
    UI::GamePopup::Instance().ShowPopupShop(Action<>::Bind(this, &ScoreDisplay::Back));
}

void ScoreDisplay::Back() {
    UI::GamePopup::Instance().Hide();
    if (MenuController* menu = MenuController::FindInstance()) menu->UpdateDisLay();
}

}  // namespace Quellbrook::Controller
