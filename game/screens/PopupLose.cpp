/*
 * Shows the lost level and passes the player's choice to actions supplied by the caller.
 * Initialize runs for every showing: it replaces those actions, restarts the replay button's
 * growth, sets up the two controllers and plays the losing sound. The button handlers then call
 * whichever actions are set.
 */
#include "game/screens/PopupLose.h"

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/screens/FlaskController.h"
#include "game/screens/ProcessController.h"
#include "game/services/AudioManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupLose, "Quellbrook.UI.PopupLose")

namespace Quellbrook::UI {

using Data::DataHander;

void PopupLose::Describe(Platform::TypeBuilder<PopupLose>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnReplay", &PopupLose::btnReplay)
        .Field("btnSkip", &PopupLose::btnSkip)
        .Field("btnHome", &PopupLose::btnHome)
        .Field("txtLevel", &PopupLose::txtLevel)
        .Field("processCtl", &PopupLose::processCtl)
        .Field("flaskCtl", &PopupLose::flaskCtl);
}

void PopupLose::Initialize(Platform::Action<> actionReplay, Platform::Action<> actionSkip,
                           Platform::Action<> actionClose, Platform::Action<> actionBackHome) {
    // Replaced on each showing, so a reused popup does not call the actions of an earlier request.
    _actionReplay = std::move(actionReplay);
    _actionSkip = std::move(actionSkip);
    _actionClose = std::move(actionClose);
    _actionBackHome = std::move(actionBackHome);

    // The authored size, taken before the first grow-in (see PopupWin).
    if (UniButton* replay = btnReplay.Get(); replay != nullptr && !replayRest_) replayRest_ = replay->GetTransform().LocalScale();
    // Later showings grow to the remembered size, because the button's current scale may be
    // partway through an earlier growth.
    if (replayRest_) Meta::GrowIn(btnReplay, *replayRest_, kReplayGrowDelaySeconds, kReplayGrowSeconds);

    DataHander::isWin = false;
    if (auto* p = processCtl.Get()) p->Initialize();
    if (auto* f = flaskCtl.Get()) f->Initialize();

    // Copied so that OnStart can write the same level again without reading the shared data.
    shownLevel_ = Data::Data::currentLevel;
    ShowLevel();

    Meta::Wire(btnReplay, this, &PopupLose::OnReplayButtonPressed);
    Meta::Wire(btnSkip, this, &PopupLose::OnSkipButtonPressed);
    Meta::Wire(btnHome, this, &PopupLose::BackToHome);

    if (auto* audio = Controller::AudioManager::FindInstance()) audio->PlayAudioLoseGame();
}

void PopupLose::ShowLevel() {
    if (Platform::LocalizedTerm* l = txtLevel.Get()) l->SetParameterValue("LEVEL", std::to_string(shownLevel_));
}

// The first set-up comes before the popup's first activation, whose creation of the label
// resets its parameters; the level is put back once everything has been created.
void PopupLose::OnStart() { ShowLevel(); }

// The popup does not close itself on replay or skip; whatever should follow is up to the action.
// An empty action makes the press do nothing.
void PopupLose::OnReplayButtonPressed() {
    if (_actionReplay) _actionReplay();
}

void PopupLose::OnSkipButtonPressed() {
    if (_actionSkip) _actionSkip();
}

void PopupLose::BackToHome() {
    // Closing comes before going home, and each action is tested separately, so one may be empty
    // without blocking the other.
    if (_actionClose) _actionClose();
    if (_actionBackHome) _actionBackHome();
}

}  // namespace Quellbrook::UI
