#pragma once
// The lose popup: replay (growing in after 1.25 s), skip and back home, each handed to the
// callback it was given (an empty one is skipped). The flask and the progress row show the
// stored state; nothing is credited or stored.
#include <optional>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class LocalizedTerm;
}  // namespace Platform

namespace Quellbrook::Controller::Win {
class FlaskController;
class ProcessController;
}  // namespace Quellbrook::Controller::Win

namespace Quellbrook::UI {

class PopupLose : public Kestrelvane::UniUI::UniPopupBase {
public:
    using UniButton = Kestrelvane::UniUI::UniButton;

    // Authored.
    Platform::Ref<UniButton> btnReplay;
    Platform::Ref<UniButton> btnSkip;
    Platform::Ref<UniButton> btnHome;
    /// Takes the parameter "LEVEL": the level lost.
    Platform::Ref<Platform::LocalizedTerm> txtLevel;
    Platform::Ref<Controller::Win::ProcessController> processCtl;
    Platform::Ref<Controller::Win::FlaskController> flaskCtl;

    // Run-time.
    Platform::Action<> _actionReplay;
    Platform::Action<> _actionSkip;
    Platform::Action<> _actionClose;
    Platform::Action<> _actionBackHome;

    static constexpr float kReplayGrowDelaySeconds = 1.25f;
    static constexpr float kReplayGrowSeconds = 0.25f;

    void Initialize(Platform::Action<> actionReplay, Platform::Action<> actionSkip, Platform::Action<> actionClose,
                    Platform::Action<> actionBackHome);
    void OnReplayButtonPressed();
    void OnSkipButtonPressed();
    void BackToHome();

    void OnStart() override;
    static void Describe(Platform::TypeBuilder<PopupLose>& t);

private:
    void ShowLevel();
    int shownLevel_ = 0;
    // The replay button's authored scale, what each grow-in ends at.
    std::optional<Platform::Vector3> replayRest_;
};

}  // namespace Quellbrook::UI
