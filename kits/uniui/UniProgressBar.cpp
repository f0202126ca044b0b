/*
 * Sets a bar up and turns signed changes into pushes on a subject, which the drawing mode answers
 * by moving the bars. Set-up builds the subject, picks the mode and the motions, and only then
 * lets the mode subscribe; the subscriptions it returns are held here and disposed at the next
 * set-up or on destruction. A change travels from Increase or Decrease through Push to the
 * subject. These methods do not write `current` after set-up: the guarded forms read it, and
 * updates come in through SetCurrent.
 */
#include "kits/uniui/UniProgressBar.h"

#include <typeinfo>

#include "kits/reactive/TenseExtensions.h"
#include "kits/uniui/ProgressModes.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniProgressBar, "Kestrelvane.UniUI.UniProgressBar")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniProgressBarRichText, "Kestrelvane.UniUI.UniProgressBarRichText")

namespace Kestrelvane::UniUI {

void UniProgressBar::Describe(Platform::TypeBuilder<UniProgressBar>& t) {
    t.Field("current", &UniProgressBar::current)
        .Field("max", &UniProgressBar::max)
        .Field("direction", &UniProgressBar::direction)
        .Field("mode", &UniProgressBar::mode)
        .Field("foregroundBar", &UniProgressBar::foregroundBar)
        .Field("delayedBar", &UniProgressBar::delayedBar)
        .Field("curveForegroundBar", &UniProgressBar::curveForegroundBar)
        .Field("curveDelayBar", &UniProgressBar::curveDelayBar)
        .Field("hasDelayBar", &UniProgressBar::hasDelayBar)
        .Field("_foregroundMotion", &UniProgressBar::_foregroundMotion)
        .Field("_delaybarMotion", &UniProgressBar::_delaybarMotion);
    // ResetProgress is overloaded; the typed pointer picks the form without arguments.
    void (UniProgressBar::*reset)() = &UniProgressBar::ResetProgress;
    t.Method("ResetProgress", reset)
        .Method("Increase", &UniProgressBar::Increase)
        .Method("IncreaseGuard", &UniProgressBar::IncreaseGuard)
        .Method("Decrease", &UniProgressBar::Decrease)
        .Method("DecreaseGuard", &UniProgressBar::DecreaseGuard);
}

void UniProgressBarRichText::Describe(Platform::TypeBuilder<UniProgressBarRichText>& t) { t.Include<WithRichText<UniProgressBar>>(); }

namespace {

template <class Required, class Held>
void KeepOrMake(std::shared_ptr<Held>& held) {
    // typeid compares the exact dynamic class, so an object of a class derived from Required is
    // replaced too. A matching object stays, along with its authored settings.
    if (!held || typeid(*held) != typeid(Required)) held = std::make_shared<Required>();
}

// The motion of the chosen class: the held one when it is exactly of that class.
void ChooseMotion(bool curve, std::shared_ptr<IMotionProgressBar>& held) {
    if (curve) KeepOrMake<ProgressCurve>(held);
    else KeepOrMake<ProgressEase>(held);
}

}  // namespace

// Runs before any state changes, so a refused reset leaves a bar that was already set up as it
// was.
bool UniProgressBar::CanSetUp(float maxValue) const {
    const std::string& name = GetSceneObject().Name();
    if (maxValue == 0.0f) {
        Platform::Log::Error("Progress bar '" + name + "' cannot be set up with a maximum of 0");
        return false;
    }
    if (mode != ProgressMode::LocalScale && mode != ProgressMode::FillAmount && mode != ProgressMode::Position) {
        Platform::Log::Error("Progress bar '" + name + "' has an unknown mode " + std::to_string(static_cast<int>(mode)));
        return false;
    }
    return true;
}

void UniProgressBar::Initialized(float minValue, float maxValue) {
    if (isInitialized_ || !CanSetUp(maxValue)) return;
    const std::string& name = GetSceneObject().Name();
    isInitialized_ = true;
    progress_ = std::make_shared<ReactiveExtras::TenseSubject<float>>();
    // The old handles must go before the mode returns new ones: the assignment at the end would
    // overwrite them undisposed.
    DisposeSubscriptions();
    min_ = minValue;
    // Starts at the maximum here, whatever the direction.
    current = maxValue;
    max = maxValue;

    switch (mode) {
        case ProgressMode::Position: KeepOrMake<ProgressPosition>(progressMode_); break;
        case ProgressMode::FillAmount: KeepOrMake<ProgressFillAmount>(progressMode_); break;
        case ProgressMode::LocalScale: KeepOrMake<ProgressScale>(progressMode_); break;
    }
    ChooseMotion(curveForegroundBar, _foregroundMotion);
    if (!hasDelayBar) {
        // This discards the motion's authored settings; a later reset with the flag on builds a
        // default one.
        _delaybarMotion = nullptr;
        if (delayedBar) Platform::Log::Warning("Progress bar '" + name + "' has a delayed bar but hasDelayBar is off: it stays still");
    } else {
        ChooseMotion(curveDelayBar, _delaybarMotion);
        if (!delayedBar) Platform::Log::Warning("Progress bar '" + name + "' has hasDelayBar on but no delayed bar");
    }
    // Comes last because the mode is handed the bar itself, so the range, subject and motions it
    // can read back must already be in place.
    subscriptions_ = progressMode_->Initialized(*this);
}

// Reuses the last range; the minimum is 0 until a set-up has given another.
void UniProgressBar::ResetProgress() { ResetProgress(min_, max); }

void UniProgressBar::ResetProgress(float minValue, float maxValue) {
    if (!CanSetUp(maxValue)) return;
    // Without clearing the flag, Initialized would return at once. Dropping the mode forces a
    // fresh one, while motions of the right class are kept.
    isInitialized_ = false;
    progressMode_ = nullptr;
    Initialized(minValue, maxValue);
}

bool UniProgressBar::Push(float value, bool did) {
    if (!progress_) {
        Platform::Log::Error("Progress bar '" + GetSceneObject().Name() + "' was pushed " + std::to_string(value) +
                             " before it was set up");
        return false;
    }
    if (did) ReactiveExtras::TenseObserverExtensions::Did(*progress_, value);
    else ReactiveExtras::TenseObserverExtensions::Do(*progress_, value);
    return true;
}

void UniProgressBar::Increase(float value) {
    // Without a delayed bar to move first, the foreground moves at once.
    Push(value, hasDelayBar && delayedBar);
}

void UniProgressBar::IncreaseGuard(float value) {
    // With max 100 and current 90, a value of 25 is cut to 10; at current 100 nothing is left and
    // no push is made.
    if (current + value > max) {
        value = max - current;
        if (value <= 0.0f) return;
    }
    Increase(value);
}

// The subject carries signed deltas, so a decrease is a negative push, sent as Do even with a
// delayed bar.
void UniProgressBar::Decrease(float value) { Push(-value, false); }

void UniProgressBar::DecreaseGuard(float value) {
    // With a minimum of 0 and current 8, a decrease of 20 is cut to 8 and pushed as -8; at the
    // minimum nothing is pushed.
    if (current - value < min_) {
        value = current - min_;
        if (value <= 0.0f) return;
    }
    Decrease(value);
}

void UniProgressBar::DisposeSubscriptions() {
    for (auto* s : {&subscriptions_.foregroundDid, &subscriptions_.foregroundDo, &subscriptions_.delayedDid,
                    &subscriptions_.delayedDo})
        if (auto d = std::exchange(*s, nullptr)) d->Dispose();
}

void UniProgressBar::OnDestroy() { DisposeSubscriptions(); }

}  // namespace Kestrelvane::UniUI
