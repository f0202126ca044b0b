#pragma once
// The gift flask of the result screens: one step (DataHander::precentIndex) per win, shown as
// a water fill and "{0}%". A win steps it 0.5 s after the popup's set-up, on a routine of the
// flask's object, so a popup closed sooner skips the step; the percent is stored as it steps,
// and a full flask (100) is stored as 0.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Image;
class Label;
class Routine;
}  // namespace Platform

namespace Quellbrook::Controller::Win {

class FlaskController : public Platform::Component {
public:
    // Authored.
    /// Shows the percent, "{0}%".
    Platform::Ref<Platform::Label> percent;
    /// Its fill amount (0 to 1) shows the percent.
    Platform::Ref<Platform::Image> water;

    static constexpr float kStepDelaySeconds = 0.5f;
    static constexpr float kFillSeconds = 0.5f;

    // After a loss shows the stored percent at once; after a win steps it 0.5 s later.
    void Initialize();
    // One step: the fill tweens to the new percent and the label follows when it ends; the
    // percent is stored at once.
    void LoadPrecent();

    void OnCreate() override;
    static void Describe(Platform::TypeBuilder<FlaskController>& t);

private:
    void Show(int value);
    Platform::Routine StepLater();
    bool initialized_ = false;
};

}  // namespace Quellbrook::Controller::Win
