/*
 * Turns drags, inertia, page snaps and direct calls into a new anchored position for the content,
 * then reports the result. Measurements run through Bounds, which puts content and view in one
 * space; NormalizedPosition, SetAxis and Overshoot build on it. Moves funnel into
 * SetContentPosition, which applies axis locks and clamping before Changed updates the scroll bars
 * and listeners. The drag handlers record where a drag began and OnLateUpdate advances whatever
 * remains: a snap first, else velocity sampling during a drag, else spring-back or coasting. A
 * drag must start successfully in OnBeginDrag, or OnDrag and OnEndDrag ignore it.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(ScrollRect, "Platform.UI.ScrollRect")

RectTransform* ScrollRect::View() const {
    // Without an assigned viewport the object's own rectangle serves as the view; the result is
    // null when it has none, so callers check it.
    if (RectTransform* v = viewport.Get()) return v;
    return GetSceneObject().GetComponent<RectTransform>();
}

// Opposite corners go through world space into the view's local space, so content scale counts in
// the size. Min and fabs keep the box valid when the content is mirrored. With no view or content
// all four outputs stay zero, which makes the normalized position and the overshoot zero too.
void ScrollRect::Bounds(Vector2& cmin, Vector2& csize, Vector2& vmin, Vector2& vsize) const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    cmin = csize = vmin = vsize = {0, 0};
    if (!view || !c) return;
    Rect vr = view->GetRect();
    vmin = vr.Min();
    vsize = vr.Size();
    Vector3 w[4];
    c->GetWorldCorners(w);
    Vector3 a = view->GetTransform().InverseTransformPoint(w[0]);
    Vector3 b = view->GetTransform().InverseTransformPoint(w[2]);
    cmin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    csize = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Divides the distance the content's low edge lies below the view's low edge by the scrollable
// range. A 300 wide content in a 100 wide view has a range of 200; with its left edge 50 left of
// the view's, the result is 50 / 200 = 0.25. Values outside 0..1 appear while the content is past
// an edge.
Vector2 ScrollRect::NormalizedPosition() {
    Vector2 cmin, csize, vmin, vsize;
    Bounds(cmin, csize, vmin, vsize);
    auto axis = [&](int i) {
        float range = (i == 0 ? csize.x - vsize.x : csize.y - vsize.y);
        float off = i == 0 ? vmin.x - cmin.x : vmin.y - cmin.y;
        // Nothing to scroll, so a division would be by zero or flip the sign; the answer is just
        // one end or the other.
        if (range <= 0.0f) return off > 0.0f ? 1.0f : 0.0f;
        return off / range;
    };
    return {axis(0), axis(1)};
}

// Inverse of NormalizedPosition for one axis: finds where the content's low edge must lie and
// shifts the anchored position by the difference. With a range of 200 and n = 0.25 the edge goes
// 50 below the view's. n is not clamped here, and content smaller than the view lands on the low
// edge whatever n is.
void ScrollRect::SetAxis(int i, float n) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cmin, csize, vmin, vsize;
    Bounds(cmin, csize, vmin, vsize);
    float range = i == 0 ? csize.x - vsize.x : csize.y - vsize.y;
    float wantMin = (i == 0 ? vmin.x : vmin.y) - n * std::max(0.0f, range);
    float shift = wantMin - (i == 0 ? cmin.x : cmin.y);
    Vector2 p = c->AnchoredPosition();
    (i == 0 ? p.x : p.y) += shift;
    SetContentPosition(p);
}

// The axes are applied one after the other, each measuring afresh, so listeners can hear two
// changes.
void ScrollRect::SetNormalizedPosition(Vector2 n) {
    SetAxis(0, n.x);
    SetAxis(1, n.y);
}

// Signed distance outside the allowed range, zero inside it; subtracting it from the position
// brings the content back to the edge. For a view from 0 to 100 and a content size of 300, the low
// edge may lie from -200 to 0: at 20 the result is 20, at -230 it is -30.
Vector2 ScrollRect::Overshoot() const {
    Vector2 cmin, csize, vmin, vsize;
    Bounds(cmin, csize, vmin, vsize);
    auto axis = [&](float cm, float cs, float vm, float vs) {
        // Content smaller than the view rests at its low edge.
        float lo = cs > vs ? vm + vs - cs : vm, hi = vm;
        if (cm < lo) return cm - lo;
        if (cm > hi) return cm - hi;
        return 0.0f;
    };
    return {axis(cmin.x, csize.x, vmin.x, vsize.x), axis(cmin.y, csize.y, vmin.y, vsize.y)};
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 old = c->AnchoredPosition();
    // A locked axis keeps its old coordinate, so drags, snaps and coasting that pass through here
    // cannot move it.
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    if (p == old) return;
    c->SetAnchoredPosition(p);
    // The overshoot can only be measured after the move, so the content is placed first and then
    // pulled back, before anyone is notified.
    if (movementType == MovementType::Clamped) {
        Vector2 o = Overshoot();
        if (o.x != 0.0f || o.y != 0.0f) c->SetAnchoredPosition(c->AnchoredPosition() - o);
    }
    Changed();
}

// Bars are set without notification, so their own listeners stay silent when the content moves
// them. The new position is stored before the event runs, so a listener that scrolls again is
// compared with the current value. The initial -1, -1 lies outside the normal range, which lets a
// first ordinary position count as a change.
void ScrollRect::Changed() {
    Vector2 n = NormalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.Get()) h->SetValueWithoutNotify(n.x);
    if (Scrollbar* v = verticalScrollbar.Get()) v->SetValueWithoutNotify(n.y);
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged_.Invoke(n);
    }
}

int ScrollRect::PageCount() const {
    if (pageCount > 0) return pageCount;
    RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (const auto& child : c->GetSceneObject().Children())
        if (child->IsActiveSelf()) ++n;
    return n;
}

// Pages spread evenly over 0..1. Vertical pages count from the top, where the normalized value is
// 1, hence the flip: page 1 of 5 is 0.25 horizontally and 0.75 vertically. A single page maps to
// the start.
float ScrollRect::PageToNormalized(int page) const {
    int n = PageCount();
    float f = n > 1 ? static_cast<float>(page) / static_cast<float>(n - 1) : 0.0f;
    return PageAxis() == 0 ? f : 1.0f - f;
}

// Rounds to the nearest page: 0.4 with 5 horizontal pages gives 1.6, so page 2. The clamp covers
// positions past an edge.
int ScrollRect::NormalizedToPage(float v) const {
    int n = PageCount();
    if (n <= 1) return 0;
    float f = PageAxis() == 0 ? v : 1.0f - v;
    return Mathf::Clamp(static_cast<int>(std::lround(f * static_cast<float>(n - 1))), 0, n - 1);
}

// Drops leftover velocity, then either starts a snap for OnLateUpdate to play or jumps. The page
// changes at once, so OnPageChanged fires when the snap begins, not when it arrives, and stays
// silent if the page is the same.
void ScrollRect::SetPage(int page, bool animate) {
    int n = PageCount();
    page = n > 0 ? Mathf::Clamp(page, 0, n - 1) : 0;
    velocity_ = {0, 0};
    bool changed = page != page_;
    page_ = page;
    float target = PageToNormalized(page);
    if (animate && snapDuration > 0.0f) {
        snapping_ = true;
        snapFrom_ = PageAxis() == 0 ? NormalizedPosition().x : NormalizedPosition().y;
        snapTo_ = target;
        snapTime_ = 0.0f;
    } else {
        snapping_ = false;
        SetAxis(PageAxis(), target);
    }
    if (changed) onPageChanged_.Invoke(page_);
}

// A press stops coasting content even if no drag follows; a running snap goes on until the drag
// begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!IsActiveAndEnabled() || !view || !c) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera, pointerStart_)) return;
    // Later drag events are measured from this pair of starting points instead of adding up
    // deltas. A drag also cancels a running snap, and the page it started on is kept for
    // OnEndDrag.
    contentStart_ = c->AnchoredPosition();
    prevPosition_ = contentStart_;
    dragging_ = true;
    snapping_ = false;
    dragStartPage_ = page_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!dragging_ || !IsActiveAndEnabled() || !view) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera, local)) return;
    Vector2 p = contentStart_ + (local - pointerStart_);
    SetContentPosition(p);
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger ever more reluctantly.
        Vector2 o = Overshoot();
        Vector2 vs = view->GetRect().Size();
        // Maps the raw overshoot to a damped one that approaches the view size without reaching
        // it. For a size of 100, an overshoot of 50 gives (1 - 1 / 1.275) * 100, about 21.6.
        auto rubber = [](float over, float size) {
            if (size <= 0.0f) return 0.0f;
            return (1.0f - 1.0f / (std::fabs(over) * 0.55f / size + 1.0f)) * size * (over < 0 ? -1.0f : 1.0f);
        };
        if (o.x != 0.0f || o.y != 0.0f) {
            Vector2 q = content->AnchoredPosition();
            // Takes the full overshoot off and adds the damped one. The position is written
            // directly, so Changed has to be called again.
            q = {q.x - o.x + rubber(o.x, vs.x), q.y - o.y + rubber(o.y, vs.y)};
            content->SetAnchoredPosition(q);
            Changed();
        }
    }
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (!snapToPages) return;
    RectTransform* view = View();
    Vector2 local = pointerStart_;
    if (view) RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera, local);
    int axis = PageAxis();
    float moved = axis == 0 ? local.x - pointerStart_.x : local.y - pointerStart_.y;
    float size = view ? (axis == 0 ? view->GetRect().width : view->GetRect().height) : 0.0f;
    // By default the nearest page wins; a long enough drag overrides it below. With a 400 wide
    // view and a fraction of 0.15, the threshold is 60 units.
    int target = NormalizedToPage(axis == 0 ? NormalizedPosition().x : NormalizedPosition().y);
    if (size > 0.0f && std::fabs(moved) >= pageDragFraction * size) {
        // Content dragged left (or up) shows the next page.
        int step = axis == 0 ? (moved < 0 ? 1 : -1) : (moved > 0 ? 1 : -1);
        // Counted from the page at the drag's start, so one drag turns at most one page past it;
        // SetPage clamps the result at both ends.
        target = dragStartPage_ + step;
    }
    SetPage(target, true);
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Engine::Require().UnscaledDelta();
    // A snap owns the content until it ends, so spring-back and inertia are skipped. The easing
    // starts fast and slows down: at half the time, 1 - 0.5 * 0.5 = 0.75 of the way is covered.
    if (snapping_) {
        snapTime_ += dt;
        float t = snapDuration > 0.0f ? Mathf::Clamp01(snapTime_ / snapDuration) : 1.0f;
        float eased = 1.0f - (1.0f - t) * (1.0f - t);
        SetAxis(PageAxis(), snapFrom_ + (snapTo_ - snapFrom_) * eased);
        if (t >= 1.0f) snapping_ = false;
        return;
    }
    Vector2 pos = c->AnchoredPosition();
    if (dragging_) {
        if (inertia && dt > 0.0f) {
            // Blends the velocity towards this frame's speed, by 0.16 at a dt of 0.016. That
            // smooths jitter, and holding the pointer still before release lets the speed die
            // away.
            Vector2 v = (pos - prevPosition_) * (1.0f / dt);
            velocity_ = velocity_ + (v - velocity_) * Mathf::Clamp01(dt * 10.0f);
        }
        prevPosition_ = pos;
        return;
    }
    if (dt <= 0.0f) return;
    Vector2 o = Overshoot();
    Vector2 p = pos;
    if (movementType == MovementType::Elastic && (o.x != 0.0f || o.y != 0.0f)) {
        // Removes a share of the overshoot each frame, a fifth at a dt of 0.02 and an elasticity
        // of 0.1. An overshoot under half a unit is removed whole, since shares alone would never
        // quite reach the edge. Velocity is cleared so it cannot push outwards again.
        float k = elasticity > 0.0f ? Mathf::Clamp01(dt / elasticity) : 1.0f;
        p = p - o * k;
        if (std::fabs(o.x) < 0.5f) p.x = pos.x - o.x;
        if (std::fabs(o.y) < 0.5f) p.y = pos.y - o.y;
        velocity_ = {0, 0};
    } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, 13.5
        // percent of the speed is left after a second. Speeds below 1 unit per second become zero,
        // which ends the coasting.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
        if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
        p = p + velocity_ * dt;
    } else {
        velocity_ = {0, 0};
    }
    if (p != pos) SetContentPosition(p);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("snapToPages", &ScrollRect::snapToPages)
        .Field("pageCount", &ScrollRect::pageCount)
        .Field("snapDuration", &ScrollRect::snapDuration)
        .Field("pageDragFraction", &ScrollRect::pageDragFraction);
}

}  // namespace Platform
