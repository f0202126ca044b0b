#pragma once
// What the six tweening press motions share: the factors, the two durations, an unscaled
// clock of their own (made on first use, so the engine's time scale neither slows nor stops
// them) and at most one running tween per direction. Every tween starts from the scale the
// element has at that moment, its first value is written inside the call, and it is tied to
// the element's scene object, so destroying that object ends it.
//
// Press: tween to the pressed scale (`ShapeDown`). Release: tween back to the rest scale
// (`ShapeUp`). Pop: tween to the popped scale, then from wherever that left the element back
// to the rest scale. A pop cut short (a new pop, or the element destroyed) does not go on to
// its second half.
#include <memory>

#include "kits/uniui/IMotion.h"
#include "kits/unitween/ITween.h"
#include "platform/core/TypeRegistry.h"
#include "platform/streams/Disposable.h"

namespace Kestrelvane::UniUI {

class MotionTweenBase : public IMotion, public std::enable_shared_from_this<MotionTweenBase> {
public:
    // Authored.
    Platform::Vector3 percentScaleDown{0.92f, 0.92f, 1.0f};
    float durationDown = 0.1f;  // seconds: the press tween or the first half of a pop
    float durationUp = 0.1f;    // seconds: the release tween or the second half of a pop

    static void Describe(Platform::TypeBuilder<MotionTweenBase>& t);

    Platform::Vector3 PercentScaleDown() const override { return percentScaleDown; }
    UniTween::SchedulerPtr UnuseScaleScheduler() override;
    void DisposeDown();
    void DisposeUp();

protected:
    virtual UniTween::ITweenPtr ShapeDown() const = 0;
    virtual UniTween::ITweenPtr ShapeUp() const = 0;

    // The pressed or popped scale: the factors times the rest scale, with `z` as the third
    // component.
    Platform::Vector3 Target(Platform::Vector3 defaultScale, float z) const {
        return {percentScaleDown.x * defaultScale.x, percentScaleDown.y * defaultScale.y, z};
    }
    void Press(Platform::Vector3 defaultScale, const Platform::Ref<Platform::RectTransform>& affectObject, float z);
    void Release(Platform::Vector3 defaultScale, const Platform::Ref<Platform::RectTransform>& affectObject);
    void Pop(Platform::Vector3 defaultScale, const Platform::Ref<Platform::RectTransform>& affectObject, float z);

private:
    void PopSecondHalf(Platform::Vector3 defaultScale, const Platform::Ref<Platform::RectTransform>& affectObject);

    UniTween::SchedulerPtr _scheduler;
    Platform::Rx::DisposablePtr _disposableDown;
    Platform::Rx::DisposablePtr _disposableUp;
};

}  // namespace Kestrelvane::UniUI
