#pragma once
// The three ways a progress bar draws: by scaling its bars (ProgressScale), by their images'
// fill amount (ProgressFillAmount) or by sliding them (ProgressPosition). All three route the
// bar's pushes alike: a Do value adds to Current and moves the foreground at once, the delayed
// bar after its motion's quiet time; a Did value the other way round. A move tweens from what
// the bar shows now to the target for the whole present Current, so a burst makes one move,
// and it replaces the move still running on that bar.
#include <memory>

#include "kits/uniui/IProgress.h"

namespace Kestrelvane::UniUI {

class ProgressModeBase : public IProgressMode, public std::enable_shared_from_this<ProgressModeBase> {
public:
    ProgressSubscriptions Initialized(IProgress& progress) final;

protected:
    // Puts the bars (the delayed one only when `withDelayed`) in their start state and sets
    // Current for the direction.
    virtual void Start(IProgress& progress, bool withDelayed) = 0;
    // The tween that moves `bar` to the target for the present Current.
    virtual Platform::Rx::DisposablePtr Move(IProgress& progress, Platform::RectTransform& bar,
                                             UniTween::ITweenPtr shape) = 0;
    static bool IsHorizontal(BarDirections d) { return d != BarDirections::UpToDown && d != BarDirections::DownToUp; }

private:
    void Update(IProgress& progress, bool foreground, float delta, Platform::Rx::SerialDisposable& slot);
};

class ProgressScale : public ProgressModeBase {
protected:
    void Start(IProgress& progress, bool withDelayed) override;
    Platform::Rx::DisposablePtr Move(IProgress& progress, Platform::RectTransform& bar, UniTween::ITweenPtr shape) override;
};

class ProgressFillAmount : public ProgressModeBase {
protected:
    void Start(IProgress& progress, bool withDelayed) override;
    Platform::Rx::DisposablePtr Move(IProgress& progress, Platform::RectTransform& bar, UniTween::ITweenPtr shape) override;
};

class ProgressPosition : public ProgressModeBase {
protected:
    void Start(IProgress& progress, bool withDelayed) override;
    Platform::Rx::DisposablePtr Move(IProgress& progress, Platform::RectTransform& bar, UniTween::ITweenPtr shape) override;
};

}  // namespace Kestrelvane::UniUI
