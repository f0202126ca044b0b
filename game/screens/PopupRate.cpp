/*
 * Gives the rate prompt's two buttons one shared way out: both end in Back, and Ok asks the rating
 * manager for the store page before that. Initialize can run on every show, because it rebinds the
 * buttons instead of adding handlers.
 */
#include "game/screens/PopupRate.h"

#include "game/screens/GamePopup.h"
#include "game/services/AppRatingManager.h"
#include "platform/core/Log.h"

PLATFORM_REGISTER_TYPE(PopupRate, "PopupRate")

using Platform::Action;

void PopupRate::Describe(Platform::TypeBuilder<PopupRate>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>().Field("btnOk", &PopupRate::btnOk).Field("btnClose", &PopupRate::btnClose);
}

void PopupRate::Initialize() {
    if (auto* ok = btnOk.Get()) {
        ok->OnClick().Remove(Action<>::Bind(this, &PopupRate::OpenRate));
        ok->OnClick().Add(Action<>::Bind(this, &PopupRate::OpenRate));
    }
    if (auto* close = btnClose.Get()) {
        close->OnClick().Remove(Action<>::Bind(this, &PopupRate::Back));
        close->OnClick().Add(Action<>::Bind(this, &PopupRate::Back));
    }
}

void PopupRate::OpenRate() {
    // A missing rating manager costs only the store page: the warning is logged and Back still
    // runs.
    if (AppRatingManager* rating = AppRatingManager::FindInstance()) rating->Open();
    else Platform::Log::Warning("No store link holder is loaded; the store page cannot open");
    Back();
}

void PopupRate::Back() { Quellbrook::UI::GamePopup::Instance().Hide(); }
