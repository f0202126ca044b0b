#pragma once
// Shows an integer in a label and, when it changes, counts the shown number to the new value
// in duration x fps timed steps (scaled time) instead of jumping; the target is shown last.
// Increase and Decrease are relative to the latest target, not to the number shown mid-count.
// A new jump (or Initialize) stops the count in progress; destroying the component ends it.
// Fewer than one step (fps 0 or less, or duration x fps below 1) shows the target at once with
// a warning. A format that cannot be filled logs an error naming it and shows the bare number.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/streams/Disposable.h"
#include "platform/ui/Label.h"

namespace Kestrelvane::UniUI {

class TextCounter : public Platform::Component {
public:
    // Authored, with their code defaults.
    /// How the number is shown; "{0}" is the number ("{0}").
    std::string format = "{0}";
    /// The label that shows it.
    Platform::Ref<Platform::Label> text;
    /// Seconds a count takes (1).
    float duration = 1.0f;
    /// Steps per second (16).
    int fps = 16;

    static void Describe(Platform::TypeBuilder<TextCounter>& t);

    Platform::Ref<Platform::Label> Text() const { return text; }
    int Value() const { return value_; }
    int CurrentCache() const { return _currentCache; }
    bool IsCounting() const { return counting_; }

    // Shows `value` at once; stops a count in progress.
    void Initialize(int value);
    // Counts the shown number to `value`.
    void Jump(int value);
    void Increase(int value);
    void Decrease(int value);

    void OnDestroy() override;

private:
    Platform::Routine Count(int target);
    void Show(int value);
    void Stop();

    // Run-time.
    int value_ = 0;
    int _currentCache = 0;
    Platform::Rx::DisposablePtr _disposable;
    bool counting_ = false;
};

}  // namespace Kestrelvane::UniUI
