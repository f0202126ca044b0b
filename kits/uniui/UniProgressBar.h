#pragma once
// A bar showing a value between a minimum and a maximum with a foreground bar and, when
// `hasDelayBar` is on, a delayed bar trailing it. Changes arrive as deltas pushed into the
// `Progress` subject (Increase, Decrease and their guarded forms, usually bound to UI events in
// scene data); the drawing mode (`mode`) moves the bars with tweens whose length grows with the
// delta. See ProgressModes.h for the routing.
//
// Set-up (`Initialized`, or `ResetProgress`) is refused with one error naming the object when
// `max` is 0 or `mode` is none of the three; a push before set-up is refused the same way.
// `hasDelayBar` without a delayed bar acts as no delayed bar, and a delayed bar without
// `hasDelayBar` is left alone; set-up warns about either.
#include <memory>

#include "kits/uniui/IProgress.h"
#include "kits/uniui/IUniRichText.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class UniProgressBar : public Platform::Component, public IProgress {
public:
    // Authored, with their code defaults.
    /// The value shown (0); set-up puts it at the start value of the direction.
    float current = 0.0f;
    /// The value of a full bar (0: the scene must set it; 0 refuses set-up).
    float max = 0.0f;
    /// Which way the bar fills (LeftToRight).
    BarDirections direction = BarDirections::LeftToRight;
    /// How the bar is drawn (LocalScale).
    ProgressMode mode = ProgressMode::LocalScale;
    /// The bar that moves first on Do pushes.
    Platform::Ref<Platform::RectTransform> foregroundBar;
    /// The bar that trails it (used only with hasDelayBar).
    Platform::Ref<Platform::RectTransform> delayedBar;
    /// The foreground motion is a ProgressCurve rather than a ProgressEase.
    bool curveForegroundBar = false;
    /// The same for the delayed bar.
    bool curveDelayBar = false;
    /// A delayed bar takes part.
    bool hasDelayBar = false;
    /// The foreground bar's motion (held by type name; replaced at set-up unless of the chosen class).
    std::shared_ptr<IMotionProgressBar> _foregroundMotion = std::make_shared<ProgressEase>();
    /// The delayed bar's motion.
    std::shared_ptr<IMotionProgressBar> _delaybarMotion = std::make_shared<ProgressEase>();

    static void Describe(Platform::TypeBuilder<UniProgressBar>& t);

    std::shared_ptr<ReactiveExtras::TenseSubject<float>> Progress() const override { return progress_; }
    float Current() const override { return current; }
    void SetCurrent(float value) override { current = value; }
    float Min() const override { return min_; }
    float Max() const override { return max; }
    BarDirections Direction() const override { return direction; }
    Platform::Ref<Platform::RectTransform> ForegroundBar() const override { return foregroundBar; }
    void SetForegroundBar(Platform::Ref<Platform::RectTransform> value) override { foregroundBar = std::move(value); }
    Platform::Ref<Platform::RectTransform> DelayedBar() const override { return delayedBar; }
    void SetDelayedBar(Platform::Ref<Platform::RectTransform> value) override { delayedBar = std::move(value); }
    std::shared_ptr<IMotionProgressBar> MotionForegroundBar() const override { return _foregroundMotion; }
    std::shared_ptr<IMotionProgressBar> MotionDelayedBar() const override { return _delaybarMotion; }

    // Sets the bar up once; a second call does nothing until a reset.
    void Initialized(float min, float max);
    // Sets the bar up afresh (a new subject: pushes into the old one reach nobody).
    void ResetProgress();
    void ResetProgress(float min, float max);
    void Increase(float value);
    // Increase, no further than max.
    void IncreaseGuard(float value);
    void Decrease(float value);
    // Decrease, no further than Min.
    void DecreaseGuard(float value);

    bool IsInitialized() const { return isInitialized_; }
    const std::shared_ptr<IProgressMode>& Mode() const { return progressMode_; }

    void OnDestroy() override;

private:
    bool CanSetUp(float maxValue) const;
    bool Push(float value, bool did);
    void DisposeSubscriptions();

    // Run-time.
    std::shared_ptr<IProgressMode> progressMode_;
    std::shared_ptr<ReactiveExtras::TenseSubject<float>> progress_;
    float min_ = 0.0f;
    bool isInitialized_ = false;
    ProgressSubscriptions subscriptions_;
};

// The bar with a rich-text label.
class UniProgressBarRichText : public WithRichText<UniProgressBar> {
public:
    static void Describe(Platform::TypeBuilder<UniProgressBarRichText>& t);
};

}  // namespace Kestrelvane::UniUI
