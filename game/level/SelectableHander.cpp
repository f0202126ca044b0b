/*
 * Remembers that a finger was released, after the touch package has done its own release handling,
 * for the tutorial hint to query.
 */
#include "game/level/SelectableHander.h"

#include "platform/core/TypeBuilder.h"

void SelectableHander::OnFingerReleased(const Platform::Finger& finger) {
    Platform::FingerSelectable::OnFingerReleased(finger);
    isComplete_ = true;
}

void SelectableHander::Describe(Platform::TypeBuilder<SelectableHander>& t) { t.Include<Platform::FingerSelectable>(); }

PLATFORM_REGISTER_TYPE(SelectableHander, "SelectableHander")
