/*
 * Shows a progress value on one or two bars, by scale, by image fill or by position. Initialized
 * lets the mode's Start put the bars in their starting state, then subscribes to the progress
 * stream. Each change goes through Update, which stops the bar's running move and asks the mode's
 * Move for a tween to the share that Current has of Max. The foreground bar answers Do changes at
 * once and Did changes after a delay; the delayed bar does the reverse.
 */
#include "kits/uniui/ProgressModes.h"

#include "kits/reactive/TenseExtensions.h"
#include "kits/unitween/TransformWriters.h"
#include "kits/unitween/Tweener.h"
#include "kits/unitween/UiWriters.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/streams/Lifetime.h"
#include "platform/ui/Image.h"

namespace Kestrelvane::UniUI {

using Platform::RectTransform;
using Platform::Ref;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Rx::CompositeDisposable;
using Platform::Rx::DisposablePtr;
using Platform::Rx::SerialDisposable;
using ReactiveExtras::TenseObservableExtensions;

namespace {

// Both bars, the delayed one only when it takes part.
template <class F>
void ForBars(IProgress& p, bool withDelayed, F f) {
    if (RectTransform* fg = p.ForegroundBar().Get()) f(*fg);
    if (withDelayed)
        if (RectTransform* d = p.DelayedBar().Get()) f(*d);
}

void Place(RectTransform& bar, Vector3 scale, Vector2 pivot) {
    bar.GetTransform().SetLocalScale(scale);
    bar.SetPivot(pivot);
}

// The slot holds the bar's running move, so disposing the group ends both the listening and the
// move. The two groups of a bar share one slot, so disposing either also ends the moves started by
// the other.
DisposablePtr Group(DisposablePtr a, const std::shared_ptr<SerialDisposable>& slot) {
    auto g = std::make_shared<CompositeDisposable>();
    g->Add(std::move(a));
    g->Add(slot);
    return g;
}

// Min plays no part: a Current of 30 with a Max of 120 gives 0.25. Max must not be 0.
float Target(const IProgress& p) { return p.Current() / p.Max(); }

Platform::Image* ImageOf(RectTransform& bar) {
    auto* image = bar.GetComponent<Platform::Image>();
    if (image == nullptr) Platform::Log::Error("Progress bar '" + bar.GetSceneObject().Name() + "' has no image to fill");
    return image;
}

}  // namespace

ProgressSubscriptions ProgressModeBase::Initialized(IProgress& progress) {
    ProgressSubscriptions out;
    // Without a foreground bar nothing is placed or subscribed and Current stays as it is, so
    // Start can count on having that bar.
    if (!progress.ForegroundBar()) return out;
    // A delayed bar takes part only with its motion (the bar leaves one out without hasDelayBar).
    const bool withDelayed = progress.DelayedBar() && progress.MotionDelayedBar();
    Start(progress, withDelayed);

    // The callbacks keep this mode alive through self but hold the progress as a bare pointer, so
    // the subscriptions must be disposed before the progress goes away.
    auto self = shared_from_this();
    IProgress* p = &progress;
    auto stream = progress.Progress()->AsObservable();
    auto foregroundSlot = std::make_shared<SerialDisposable>();
    // Turns the delay from milliseconds into seconds: 250 becomes 0.25. The motion passed in must
    // be set.
    auto seconds = [](const std::shared_ptr<IMotionProgressBar>& m) { return Platform::Rx::Duration(m->Delay() / 1000.0); };

    out.foregroundDid = Group(TenseObservableExtensions::WhenDid(stream)
                                  .Throttle(seconds(progress.MotionForegroundBar()))
                                  .Subscribe([self, p, foregroundSlot](const float& x) {
                                      self->Update(*p, true, x, *foregroundSlot);
                                  }),
                              foregroundSlot);
    out.foregroundDo = Group(TenseObservableExtensions::WhenDo(stream).Subscribe([self, p, foregroundSlot](const float& x) {
        p->SetCurrent(p->Current() + x);
        self->Update(*p, true, x, *foregroundSlot);
    }),
                             foregroundSlot);
    if (withDelayed) {
        auto delayedSlot = std::make_shared<SerialDisposable>();
        // Only moves the bar, since foregroundDo adds x to Current. The target is read from
        // Current when the throttle lets a value through, so changes it held back still count.
        out.delayedDo = Group(TenseObservableExtensions::WhenDo(stream)
                                  .Throttle(seconds(progress.MotionDelayedBar()))
                                  .Subscribe([self, p, delayedSlot](const float& x) { self->Update(*p, false, x, *delayedSlot); }),
                              delayedSlot);
        out.delayedDid = Group(TenseObservableExtensions::WhenDid(stream).Subscribe([self, p, delayedSlot](const float& x) {
            p->SetCurrent(p->Current() + x);
            self->Update(*p, false, x, *delayedSlot);
        }),
                               delayedSlot);
    }
    return out;
}

void ProgressModeBase::Update(IProgress& progress, bool foreground, float delta, SerialDisposable& slot) {
    Ref<RectTransform> bar = foreground ? progress.ForegroundBar() : progress.DelayedBar();
    std::shared_ptr<IMotionProgressBar> motion = foreground ? progress.MotionForegroundBar() : progress.MotionDelayedBar();
    if (!bar || !motion) return;
    // The new move replaces the one running on this bar, so the last target always wins.
    slot.SetDisposable(nullptr);
    // Move takes the bar's present state as its start, so it has to come after the old move is
    // stopped. A null result leaves the slot empty.
    DisposablePtr move = Move(progress, *bar, motion->Tween(delta));
    if (move) slot.SetDisposable(Platform::Rx::AddTo(move, &bar->GetSceneObject()));
}

// Scaling works about the pivot, so the pivot picks the edge that stays in place: the left one for
// horizontal bars, the bottom one for vertical bars. A bar that starts empty has scale 0 along its
// direction.
void ProgressScale::Start(IProgress& p, bool withDelayed) {
    Vector3 scale{0, 1, 0};
    Vector2 pivot{0, 0.5f};
    bool empty = true;
    switch (p.Direction()) {
        case BarDirections::RightToLeft: scale = {1, 1, 1}, empty = false; break;
        case BarDirections::UpToDown: scale = {1, 1, 1}, pivot = {0.5f, 0}, empty = false; break;
        case BarDirections::DownToUp: scale = {1, 0, 0}, pivot = {0.5f, 0}; break;
        default: break;  // left to right, and any unknown direction
    }
    // Right to left and up to down start full and keep the Current that the progress came with.
    if (empty) p.SetCurrent(p.Min());
    ForBars(p, withDelayed, [&](RectTransform& bar) { Place(bar, scale, pivot); });
}

DisposablePtr ProgressScale::Move(IProgress& p, RectTransform& bar, UniTween::ITweenPtr shape) {
    Ref<Platform::Transform> t = &bar.GetTransform();
    bool horizontal = IsHorizontal(p.Direction());
    float from = horizontal ? t->LocalScale().x : t->LocalScale().y;
    auto stream = UniTween::Tweener::Play<float>(from, Target(p), std::move(shape));
    return horizontal ? UniTween::TransformLocalScaleExtensions::SubscribeToLocalScaleX(stream, t)
                      : UniTween::TransformLocalScaleExtensions::SubscribeToLocalScaleY(stream, t);
}

void ProgressFillAmount::Start(IProgress& p, bool withDelayed) {
    // An unknown direction counts as full here, while ProgressScale starts it empty.
    bool empty = p.Direction() == BarDirections::LeftToRight || p.Direction() == BarDirections::DownToUp;
    if (empty) p.SetCurrent(p.Min());
    ForBars(p, withDelayed, [&](RectTransform& bar) {
        Place(bar, {1, 1, 1}, {0.5f, 0.5f});
        if (Platform::Image* image = ImageOf(bar)) image->SetFillAmount(empty ? 0.0f : 1.0f);
    });
}

DisposablePtr ProgressFillAmount::Move(IProgress& p, RectTransform& bar, UniTween::ITweenPtr shape) {
    Ref<Platform::Image> image = bar.GetComponent<Platform::Image>();
    if (!image) return nullptr;  // reported at set-up
    auto stream = UniTween::Tweener::Play<float>(image->FillAmount(), Target(p), std::move(shape));
    return UniTween::ImageFillAmountExtensions::SubscribeToFillAmount(stream, image);
}

void ProgressPosition::Start(IProgress& p, bool withDelayed) {
    p.SetCurrent(p.Max());
    Vector2 size = p.ForegroundBar()->Size();
    // A full bar sits at offset 0; an empty one lies a whole length to the left or below.
    Vector3 offset{0, 0, 0};
    if (p.Direction() == BarDirections::DownToUp) {
        p.SetCurrent(p.Min());
        offset = {0, -size.y, 0};
    } else if (p.Direction() == BarDirections::LeftToRight) {
        p.SetCurrent(p.Min());
        offset = {-size.x, 0, 0};
    }
    ForBars(p, withDelayed, [&](RectTransform& bar) {
        Place(bar, {1, 1, 0}, {0.5f, 0.5f});
        bar.GetTransform().SetLocalPosition(offset);
    });
}

DisposablePtr ProgressPosition::Move(IProgress& p, RectTransform& bar, UniTween::ITweenPtr shape) {
    Ref<Platform::Transform> t = &bar.GetTransform();
    bool horizontal = IsHorizontal(p.Direction());
    RectTransform* foreground = p.ForegroundBar().Get();
    // Both bars use the foreground's size, so they aim at the same offset for the same progress
    // even if the delayed bar's own size differs.
    Vector2 barSize = (foreground ? foreground : &bar)->Size();
    float size = horizontal ? barSize.x : barSize.y;
    float from = horizontal ? t->LocalPosition().x : t->LocalPosition().y;
    // The target runs from minus the size when empty to 0 when full: with a size of 200 and a
    // share of 0.25 it is 50 - 200 = -150.
    auto stream = UniTween::Tweener::Play<float>(from, Target(p) * size - size, std::move(shape));
    return horizontal ? UniTween::TransformLocalPositionExtensions::SubscribeToLocalPositionX(stream, t)
                      : UniTween::TransformLocalPositionExtensions::SubscribeToLocalPositionY(stream, t);
}

}  // namespace Kestrelvane::UniUI
