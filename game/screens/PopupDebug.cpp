/*
 * Lets coins and level be typed in and writes them to the shared game data. Initialize prepares
 * the buttons for each showing and turns isKingdom off; both buttons end in Back, which turns it
 * on again and closes the top popup.
 */
#include "game/screens/PopupDebug.h"

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "platform/core/TextForms.h"

PLATFORM_REGISTER_TYPE(PopupDebug, "PopupDebug")

using Platform::Action;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;
using Quellbrook::Data::DataHander;

void PopupDebug::Describe(Platform::TypeBuilder<PopupDebug>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupDebug::btnBack)
        .Field("btnSave", &PopupDebug::btnSave)
        .Field("ifEnterScore", &PopupDebug::ifEnterScore)
        .Field("ifEnterLevel", &PopupDebug::ifEnterLevel);
}

void PopupDebug::OnStart() {
    if (auto* f = ifEnterScore.Get()) f->contentType = Platform::ContentType::IntegerNumber;
    if (auto* f = ifEnterLevel.Get()) f->contentType = Platform::ContentType::IntegerNumber;
}

void PopupDebug::Initialize() {
    DataHander::isKingdom = false;
    if (auto* back = btnBack.Get()) {
        // Clears every listener on this button, whereas the save button below loses only its own
        // earlier one.
        back->OnClick().RemoveAll();
        back->OnClick().Add(Action<>::Bind(this, &PopupDebug::Back));
    }
    if (auto* save = btnSave.Get()) {
        save->OnClick().Remove(Action<>::Bind(this, &PopupDebug::SaveData));
        save->OnClick().Add(Action<>::Bind(this, &PopupDebug::SaveData));
    }
}

// The two fields are handled separately, so a bad entry in one does not stop the other from being
// saved. Back runs in either case.
void PopupDebug::SaveData() {
    if (auto* f = ifEnterScore.Get())
        if (auto parsed = Platform::TextForms::ParseInt(f->Text())) {
            score = *parsed;
            Data::currentCoin = score;
            DataController::SaveCurrentCoin();
        }
    if (auto* f = ifEnterLevel.Get())
        if (auto parsed = Platform::TextForms::ParseInt(f->Text())) {
            // Remembered even when the range test below rejects it.
            level = *parsed;
            // Kept as the game has it: the last level cannot be chosen here.
            if (level >= 1 && level < Quellbrook::Common::Config::MaxLevel()) {
                Data::currentLevel = level;
                // The index counts from zero, so level 7 is stored with index 6. With a maximum of
                // 100, levels 1 to 99 are accepted.
                Data::currentLevelIndex = level - 1;
                DataController::SaveCurrentLevel();
                DataController::SaveCurrentLevelIndex();
            }
        }
    Back();
}

void PopupDebug::Back() {
    DataHander::isKingdom = true;
    Quellbrook::UI::GamePopup::Instance().Hide();
}
