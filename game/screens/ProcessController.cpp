/*
 * Paints the progress row from the index that DataHander loads and, after a win, moves it one step
 * on. Initialize is the entry point: it lights the icons already reached, then either sets the
 * line for a loss or raises the index, saves it and starts StepLater. That routine waits and hands
 * over to LoadProcess, which tweens the line and lights the new icon when the tween ends. The
 * index is static state in DataHander, so LoadProcess relies on Initialize having set it first.
 */
#include "game/screens/ProcessController.h"

#include <functional>

#include "game/flow/DataHander.h"
#include "game/services/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::Win::ProcessController, "Quellbrook.Controller.Win.ProcessController")

namespace Quellbrook::Controller::Win {

using Data::DataHander;

void ProcessController::Describe(Platform::TypeBuilder<ProcessController>& t) {
    t.Field("icons", &ProcessController::icons)
        .Field("processIconDisable", &ProcessController::processIconDisable)
        .Field("processIconBossDisable", &ProcessController::processIconBossDisable)
        .Field("processIconAble", &ProcessController::processIconAble)
        .Field("processIconBossAble", &ProcessController::processIconBossAble)
        .Field("processLine", &ProcessController::processLine)
        .Field("maxProcessNumber", &ProcessController::maxProcessNumber);
}

// The first icon sits at 0 and the last at 1, so with five icons index 2 gives 2 / 4 = 0.5. A row
// of one icon or none returns 1, which avoids dividing by zero.
float ProcessController::LineAt(int index) const {
    return Count() > 1 ? static_cast<float>(index) / static_cast<float>(Count() - 1) : 1.0f;
}

void ProcessController::Reset() {
    for (auto& icon : icons)
        if (Platform::Image* i = icon.Get()) i->SetSprite(processIconDisable.Get());
    // The loop has just given the last icon the ordinary sprite too, so the boss sprite must be
    // set after it.
    if (!icons.empty())
        if (Platform::Image* last = icons.back().Get()) last->SetSprite(processIconBossDisable.Get());
}

void ProcessController::Light(int index) {
    if (index < 0 || index >= Count()) return;
    if (Platform::Image* i = icons[static_cast<size_t>(index)].Get())
        i->SetSprite(index == Count() - 1 ? processIconBossAble.Get() : processIconAble.Get());
}

void ProcessController::SetActive(int index, bool active) {
    if (index < 0 || index >= Count()) return;
    if (Platform::Image* i = icons[static_cast<size_t>(index)].Get())
        if (auto* animator = i->GetSceneObject().GetComponent<Platform::Animator>()) animator->SetBool("active", active);
}

void ProcessController::Initialize() {
    Reset();
    DataHander::LoadProcessIndex();
    const auto lightUpTo = [this] {
        for (int i = 0; i <= DataHander::processIndex && i < Count(); ++i) Light(i);
    };
    lightUpTo();
    if (!DataHander::isWin) {
        Reset();
        lightUpTo();
        if (Platform::Image* line = processLine.Get()) line->SetFillAmount(LineAt(DataHander::processIndex));
        return;
    }
    // With five icons, a stored 1 becomes 2 while icons 0 and 1 stay lit; a stored 4 becomes 5,
    // which clears the row and restarts at 0.
    DataHander::processIndex += 1;
    if (DataHander::processIndex >= Count()) {
        Reset();
        DataHander::processIndex = 0;
    }
    SetActive(DataHander::processIndex, false);
    // An inactive object skips the delayed step, yet the new index is still saved below.
    if (GetSceneObject().IsActiveInHierarchy()) StartRoutine(StepLater());
    DataHander::SaveProcessIndex();
}

Platform::Routine ProcessController::StepLater() {
    co_await Platform::WaitSeconds(kStepDelaySeconds);
    LoadProcess([this](int index) { Light(index); });
}

void ProcessController::LoadProcess(std::function<void(int)> callback) {
    if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioProcess();
    // Copied now, so the tween's end acts on this step's icon even if the shared index changes
    // meanwhile.
    const int index = DataHander::processIndex;
    // The tween's callbacks may run after the component is gone, so they check this reference
    // before touching it.
    Platform::Ref<ProcessController> self(this);
    auto done = [self, index, callback] {
        ProcessController* c = self.Get();
        if (c == nullptr) return;
        c->SetActive(index, true);
        if (callback) callback(index);
    };
    if (Platform::Image* line = processLine.Get()) {
        Platform::Tweens::Float(line->FillAmount(), LineAt(index), kLineSeconds,
                                [self](float f) {
                                    if (ProcessController* c = self.Get())
                                        if (Platform::Image* l = c->processLine.Get()) l->SetFillAmount(f);
                                })
            .SetTarget(this)
            .OnComplete(done);
    } else {
        // Without a line there is nothing to wait for, so the icon lights at once.
        done();
    }
    DataHander::SaveProcessIndex();
}

}  // namespace Quellbrook::Controller::Win
