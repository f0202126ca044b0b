#pragma once
// A progress bar as its drawing mode sees it, and the drawing modes' interface.
#include <memory>

#include "kits/reactive/TenseSubject.h"
#include "kits/uniui/ProgressMotion.h"
#include "platform/core/Object.h"
#include "platform/streams/Disposable.h"
#include "platform/ui/RectTransform.h"

namespace Kestrelvane::UniUI {

enum class ProgressMode : int { LocalScale = 0, FillAmount = 1, Position = 2 };

// Left to right and down to up fill (the bar starts empty); the other two empty (it starts full).
enum class BarDirections : int { LeftToRight = 0, RightToLeft = 1, UpToDown = 2, DownToUp = 3 };

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual std::shared_ptr<ReactiveExtras::TenseSubject<float>> Progress() const = 0;
    virtual float Current() const = 0;
    virtual void SetCurrent(float value) = 0;
    virtual float Min() const = 0;
    virtual float Max() const = 0;
    virtual BarDirections Direction() const = 0;
    virtual Platform::Ref<Platform::RectTransform> ForegroundBar() const = 0;
    virtual void SetForegroundBar(Platform::Ref<Platform::RectTransform> value) = 0;
    virtual Platform::Ref<Platform::RectTransform> DelayedBar() const = 0;
    virtual void SetDelayedBar(Platform::Ref<Platform::RectTransform> value) = 0;
    virtual std::shared_ptr<IMotionProgressBar> MotionForegroundBar() const = 0;
    virtual std::shared_ptr<IMotionProgressBar> MotionDelayedBar() const = 0;
};

// The four subscriptions a mode makes, in this order.
struct ProgressSubscriptions {
    Platform::Rx::DisposablePtr foregroundDid, foregroundDo, delayedDid, delayedDo;
};

class IProgressMode {
public:
    virtual ~IProgressMode() = default;
    // Puts the bars in their start state and routes the bar's pushes to them.
    virtual ProgressSubscriptions Initialized(IProgress& progress) = 0;
};

}  // namespace Kestrelvane::UniUI
