#pragma once
// A scroll view: dragging moves the content inside the viewport, with inertia and an elastic
// or clamped edge; scroll bars follow it. With snapToPages the content settles page by page
// (a page is one viewport; a drag of more than pageDragFraction of the viewport turns the
// page), and SetPage moves to a page from code.
#include "platform/core/Delegate.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace Platform {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // Authored.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    bool snapToPages = false;
    int pageCount = 0;  // 0: one page per active child of the content
    float snapDuration = 0.25f;
    float pageDragFraction = 0.15f;

    static void Describe(TypeBuilder<ScrollRect>& t);

    // 0..1 on each axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 n);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float n) { SetAxis(0, n); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float n) { SetAxis(1, n); }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }

    // Pages (left to right for a horizontal view, top to bottom for a vertical one).
    int PageCount() const;
    int CurrentPage() const { return page_; }
    // Out-of-range pages are clamped; without animation the content jumps there at once.
    void SetPage(int page, bool animate = true);
    bool IsSnapping() const { return snapping_; }
    Event<int>& OnPageChanged() { return onPageChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnLateUpdate() override;

private:
    RectTransform* View() const;
    int PageAxis() const { return horizontal || !vertical ? 0 : 1; }
    float PageToNormalized(int page) const;
    int NormalizedToPage(float n) const;
    void SetAxis(int axis, float n);
    // Content box minus view box on each axis (how far it can scroll) and how far it sits
    // outside the allowed range.
    void Bounds(Vector2& contentMin, Vector2& contentSize, Vector2& viewMin, Vector2& viewSize) const;
    Vector2 Overshoot() const;
    void SetContentPosition(Vector2 p);
    void Changed();

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 prevPosition_{0, 0};
    Vector2 lastNormalized_{-1, -1};
    int page_ = 0;
    int dragStartPage_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
    Event<Vector2> onValueChanged_;
    Event<int> onPageChanged_;
};

}  // namespace Platform
