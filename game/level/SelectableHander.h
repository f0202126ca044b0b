#pragma once
// The touch package's selectable as a tutorial hint target: done once any finger has lifted
// while it is enabled, so a hand pointing at a selectable object goes after the first touch.
#include "game/level/IHander.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Finger.h"
#include "platform/ui/FingerSelectable.h"

class SelectableHander : public Platform::FingerSelectable, public IHander {
public:
    bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) override { isComplete_ = value; }

    static void Describe(Platform::TypeBuilder<SelectableHander>& t);

protected:
    void OnFingerReleased(const Platform::Finger& finger) override;

private:
    // Run-time state.
    bool isComplete_ = false;
};
