/*
 * Moves the flask's percent in DataHander forward after a win and shows it as a label and a fill.
 * Initialize reloads the stored value and either shows it at once or starts a routine that ends in
 * LoadPrecent, which animates and saves. OnCreate gives only a starting picture and gives way if
 * Initialize has already run.
 */
#include "game/screens/FlaskController.h"

#include "game/flow/DataHander.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::Win::FlaskController, "Quellbrook.Controller.Win.FlaskController")

namespace Quellbrook::Controller::Win {

using Data::DataHander;

void FlaskController::Describe(Platform::TypeBuilder<FlaskController>& t) {
    t.Field("percent", &FlaskController::percent).Field("water", &FlaskController::water);
}

void FlaskController::Show(int value) {
    if (Platform::Label* l = percent.Get()) l->SetText(std::to_string(value) + "%");
}

void FlaskController::OnCreate() {
    // A lose popup is set up before its first activation: what that set-up showed stays.
    if (initialized_) return;
    DataHander::LoadPrecentCurrent();
    if (Platform::Image* w = water.Get()) w->SetFillAmount(0.0f);
    Show(DataHander::precentCurrent);
}

void FlaskController::Initialize() {
    initialized_ = true;
    DataHander::LoadPrecentCurrent();
    if (!DataHander::isWin) {
        Show(DataHander::precentCurrent);
        if (Platform::Image* w = water.Get()) w->SetFillAmount(static_cast<float>(DataHander::precentCurrent) / 100.0f);
        return;
    }
    // The routine is started only on an active object; on an inactive one this win adds no step.
    if (GetSceneObject().IsActiveInHierarchy()) StartRoutine(StepLater());
}

Platform::Routine FlaskController::StepLater() {
    co_await Platform::WaitSeconds(kStepDelaySeconds);
    LoadPrecent();
}

void FlaskController::LoadPrecent() {
    // The target is fixed before the shared percent changes. From 75 with a step of 25, the fill
    // runs to 1.0 and the label ends at 100%, although 0 has already been stored by then.
    const int end = DataHander::precentCurrent + DataHander::precentIndex;
    if (Platform::Image* w = water.Get()) {
        Platform::Ref<FlaskController> self(this);
        Platform::Tweens::Float(w->FillAmount(), static_cast<float>(end) / 100.0f, kFillSeconds,
                                [self](float f) {
                                    if (FlaskController* c = self.Get())
                                        if (Platform::Image* img = c->water.Get()) img->SetFillAmount(f);
                                })
            .SetTarget(this)
            .OnComplete([self, end] {
                if (FlaskController* c = self.Get()) c->Show(end);
            });
    } else {
        Show(end);
    }
    DataHander::precentCurrent += DataHander::precentIndex;
    if (DataHander::precentCurrent >= 100) DataHander::precentCurrent = 0;
    DataHander::SavePrecentCurrent();
}

}  // namespace Quellbrook::Controller::Win
