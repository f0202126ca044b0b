/*
 * Runs the scale tweens behind the press motions and keeps one slot for each direction. Press and
 * Release stop what is in both slots, read the scale the element has then and start one tween. Pop
 * does the same on the press slot and lets the completion of that tween call PopSecondHalf, which
 * fills the release slot. Start ties a run to the element, while the slots let the next call stop
 * it early.
 */
#include "kits/uniui/MotionTweenBase.h"

#include <functional>

#include "kits/unitween/TimeScheduler.h"
#include "kits/unitween/TransformWriters.h"
#include "kits/unitween/Tweener.h"
#include "platform/core/Transform.h"
#include "platform/streams/Lifetime.h"
#include "platform/core/TypeBuilder.h"

namespace Kestrelvane::UniUI {

using Platform::RectTransform;
using Platform::Ref;
using Platform::Vector3;
using Platform::Rx::DisposablePtr;

namespace {

// Writes the tween into the element's local scale, tied to the element's object. `onFirstHalf`
// runs when the tween completes, unless the run was disposed first.
DisposablePtr Start(Vector3 from, Vector3 to, UniTween::ITweenPtr shape, UniTween::SchedulerPtr scheduler,
                    const Ref<RectTransform>& affectObject, std::function<void()> onFirstHalf = nullptr) {
    Ref<Platform::Transform> transform = &affectObject->GetTransform();
    auto run = std::make_shared<Platform::Rx::CompositeDisposable>();
    auto stream = UniTween::Tweener::Play(from, to, std::move(shape), std::move(scheduler));
    if (onFirstHalf) {
        // Weak because the run will own the subscription that holds this callback; a strong
        // pointer would close a cycle.
        std::weak_ptr<Platform::Rx::CompositeDisposable> weakRun = run;
        // A disposed run still completes at its next step; its second half is not wanted then.
        stream = stream.DoOnCompleted([weakRun, onFirstHalf = std::move(onFirstHalf)] {
            auto live = weakRun.lock();
            if (live && !live->IsDisposed()) onFirstHalf();
        });
    }
    run->Add(UniTween::TransformLocalScaleExtensions::SubscribeToLocalScale(stream, transform));
    return Platform::Rx::AddTo(run, affectObject.Get());
}

}  // namespace

UniTween::SchedulerPtr MotionTweenBase::UnuseScaleScheduler() {
    // One clock serves both directions for as long as the strategy lives.
    if (!_scheduler) _scheduler = std::make_shared<UniTween::UnscaledTimeScheduler>();
    return _scheduler;
}

void MotionTweenBase::DisposeDown() {
    // The field is emptied before Dispose runs, so a call that comes back here during disposal
    // finds nothing left to stop.
    if (auto d = std::exchange(_disposableDown, nullptr)) d->Dispose();
}

void MotionTweenBase::DisposeUp() {
    if (auto d = std::exchange(_disposableUp, nullptr)) d->Dispose();
}

void MotionTweenBase::Press(Vector3 defaultScale, const Ref<RectTransform>& affectObject, float z) {
    DisposeUp();
    auto shape = ShapeDown();
    DisposeDown();
    // Read after both tweens are stopped, so the new one takes over where they left off: pressed
    // again at 0.96 with a rest scale of 1, the element goes from 0.96 to 0.92 without a jump.
    const Vector3 from = affectObject->GetTransform().LocalScale();
    _disposableDown = Start(from, Target(defaultScale, z), std::move(shape), UnuseScaleScheduler(), affectObject);
}

void MotionTweenBase::Release(Vector3 defaultScale, const Ref<RectTransform>& affectObject) {
    DisposeDown();
    auto shape = ShapeUp();
    DisposeUp();
    const Vector3 from = affectObject->GetTransform().LocalScale();
    _disposableUp = Start(from, defaultScale, std::move(shape), UnuseScaleScheduler(), affectObject);
}

// The strategy must be held by a shared_ptr; otherwise weak_from_this gives an empty pointer and
// the second half never runs.
void MotionTweenBase::Pop(Vector3 defaultScale, const Ref<RectTransform>& affectObject, float z) {
    DisposeUp();
    auto shape = ShapeDown();
    DisposeDown();
    const Vector3 from = affectObject->GetTransform().LocalScale();
    // The run may outlive this strategy (it is tied to the element, not to the control).
    std::weak_ptr<MotionTweenBase> self = weak_from_this();
    // The target comes from the rest scale and not from the current one, so quick repeated pops do
    // not keep growing: at 1.1, with a factor of 1.15 and a rest scale of 1, the goal is still
    // 1.15.
    _disposableDown = Start(from, Target(defaultScale, z), std::move(shape), UnuseScaleScheduler(), affectObject,
                            [self, defaultScale, affectObject] {
                                if (auto strategy = self.lock()) strategy->PopSecondHalf(defaultScale, affectObject);
                            });
}

void MotionTweenBase::PopSecondHalf(Vector3 defaultScale, const Ref<RectTransform>& affectObject) {
    auto shape = ShapeUp();
    // The first half has completed by now, so only the release slot needs clearing.
    DisposeUp();
    const Vector3 from = affectObject->GetTransform().LocalScale();
    _disposableUp = Start(from, defaultScale, std::move(shape), UnuseScaleScheduler(), affectObject);
}

void MotionTweenBase::Describe(Platform::TypeBuilder<MotionTweenBase>& t) {
    t.Include<IMotion>()
        .Field("percentScaleDown", &MotionTweenBase::percentScaleDown)
        .Field("durationDown", &MotionTweenBase::durationDown)
        .Field("durationUp", &MotionTweenBase::durationUp);
}

}  // namespace Kestrelvane::UniUI
