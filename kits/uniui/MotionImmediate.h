#pragma once
// Sets the pressed scale at once on press and the rest scale at once on release; it tweens
// nothing and uses no clock.
#include "kits/uniui/IMotion.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class MotionImmediate : public IMotion {
public:
    // Authored.
    Platform::Vector3 percentScaleDown{0.95f, 0.95f, 1.0f};

    static void Describe(Platform::TypeBuilder<MotionImmediate>& t);

    Platform::Vector3 PercentScaleDown() const override { return percentScaleDown; }
    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    // Empty unless set.
    UniTween::SchedulerPtr UnuseScaleScheduler() override { return _unuseScaleScheduler; }
    void SetUnuseScaleScheduler(UniTween::SchedulerPtr scheduler) { _unuseScaleScheduler = std::move(scheduler); }

private:
    UniTween::SchedulerPtr _unuseScaleScheduler;
};

}  // namespace Kestrelvane::UniUI
