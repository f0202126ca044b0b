// Rows and columns of layout groups, run by the event system's layout pass.
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace Platform::Testing {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
    // A 600x100 group in the middle of a canvas.
    template <class Group>
    Group* MakeGroup(Vector2 size = {600, 100}) {
        canvas_ = MakeCanvas("Canvas");
        groupRect_ = MakeRect("Group", canvas_, {0, 0}, size);
        return groupRect_->GetSceneObject().AddComponent<Group>();
    }
    RectTransform* Child(const std::string& name, Vector2 size = {50, 50}) {
        return MakeRect(name, &groupRect_->GetSceneObject(), {0, 0}, size);
    }
    static LayoutElement* Element(RectTransform* r, float preferredW, float flexibleW, float preferredH = -1,
                                  float flexibleH = -1) {
        auto* e = r->GetSceneObject().AddComponent<LayoutElement>();
        e->preferredWidth = preferredW;
        e->flexibleWidth = flexibleW;
        e->preferredHeight = preferredH;
        e->flexibleHeight = flexibleH;
        return e;
    }
    // The child's box in the group's space (the group's centre at the origin).
    static Rect Box(RectTransform* r) {
        Rect b = r->GetRect();
        Vector3 p = r->GetTransform().LocalPosition();
        return {b.x + p.x, b.y + p.y, b.width, b.height};
    }
    static void ExpectBox(RectTransform* r, Rect want) {
        Rect got = Box(r);
        EXPECT_NEAR(got.x, want.x, 1e-3f) << r->GetSceneObject().Name();
        EXPECT_NEAR(got.y, want.y, 1e-3f) << r->GetSceneObject().Name();
        EXPECT_NEAR(got.width, want.width, 1e-3f) << r->GetSceneObject().Name();
        EXPECT_NEAR(got.height, want.height, 1e-3f) << r->GetSceneObject().Name();
    }

    SceneObject* canvas_ = nullptr;
    RectTransform* groupRect_ = nullptr;
};

TEST_F(LayoutGroupTest, TwoTabsShareTheSpareWidthByFlexibleWeightInsidePaddingAndSpacing) {
    auto* g = MakeGroup<HorizontalLayoutGroup>();
    g->padding = {10, 20, 5, 15};
    g->spacing = 10;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    RectTransform* a = Child("A");
    RectTransform* ignored = Child("Ignored", {30, 30});
    RectTransform* b = Child("B");
    RectTransform* inactive = Child("Inactive", {30, 30});
    LayoutElement* ea = Element(a, 100, 1, 50, -1);
    LayoutElement* eb = Element(b, 100, 0, -1, 1);
    Element(ignored, 300, 5)->ignoreLayout = true;
    inactive->GetSceneObject().SetActive(false);

    events_->LayoutCanvases();
    // Inner width 570, preferred 210 with the gap: A takes all 360 spare units.
    ExpectBox(a, {-290, -5, 460, 50});
    // B is flexible in height only: it fills the inner 80.
    ExpectBox(b, {180, -35, 100, 80});
    ExpectBox(ignored, {-15, -15, 30, 30});
    ExpectBox(inactive, {-15, -15, 30, 30});

    // The other tab selected: the spare width moves with the weight.
    ea->flexibleWidth = 0;
    eb->flexibleWidth = 1;
    events_->LayoutCanvases();
    ExpectBox(a, {-290, -5, 100, 50});
    ExpectBox(b, {-180, -35, 460, 80});
}

TEST_F(LayoutGroupTest, ChildrenWithoutFlexibleSizeAreAlignedAndThoseWithoutElementsKeepTheirSize) {
    auto* g = MakeGroup<VerticalLayoutGroup>({200, 400});
    g->childAlignment = TextAnchor::MiddleCenter;
    g->spacing = 20;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    RectTransform* a = Child("A", {80, 60});  // no layout element: its present size is preferred
    RectTransform* b = Child("B");
    Element(b, 120, -1, 100, -1);
    events_->LayoutCanvases();
    // Column height 60 + 20 + 100 = 180 in 400: 110 above and below.
    ExpectBox(a, {-40, 30, 80, 60});
    ExpectBox(b, {-60, -90, 120, 100});
    // The pass repeats without drifting.
    events_->LayoutCanvases();
    ExpectBox(a, {-40, 30, 80, 60});
}

TEST_F(LayoutGroupTest, ForceExpandFillsTheRowAndTooLittleRoomShrinksTowardTheMinimum) {
    auto* g = MakeGroup<HorizontalLayoutGroup>({300, 100});
    RectTransform* a = Child("A");
    RectTransform* b = Child("B");
    Element(a, 100, -1);
    Element(b, 100, -1);
    events_->LayoutCanvases();
    ExpectBox(a, {-150, -50, 150, 100});
    ExpectBox(b, {0, -50, 150, 100});

    // 100 wide for 200 preferred (minimums 20 and 60): halfway from minimum to preferred.
    groupRect_->sizeDelta = {100, 100};
    g->childForceExpandWidth = false;
    a->GetSceneObject().GetComponent<LayoutElement>()->minWidth = 20;
    b->GetSceneObject().GetComponent<LayoutElement>()->minWidth = 60;
    events_->LayoutCanvases();
    float t = (100.0f - 80.0f) / (200.0f - 80.0f);
    float wa = 20 + 80 * t, wb = 60 + 40 * t;
    ExpectBox(a, {-50, -50, wa, 100});
    ExpectBox(b, {-50 + wa, -50, wb, 100});
}

TEST_F(LayoutGroupTest, WithoutSizeControlAChildKeepsItsSizeAndIsAlignedInItsCell) {
    auto* g = MakeGroup<HorizontalLayoutGroup>({300, 100});
    g->childControlWidth = false;
    g->childControlHeight = false;
    g->childAlignment = TextAnchor::LowerRight;
    RectTransform* a = Child("A", {40, 20});
    RectTransform* b = Child("B", {60, 30});
    events_->LayoutCanvases();
    // Force expand splits 200 spare units into two cells of 140 and 160; each child sits at
    // its cell's right and the row's bottom.
    ExpectBox(a, {-150 + 100, -50, 40, 20});
    ExpectBox(b, {-10 + 100, -50, 60, 30});
}

}  // namespace
}  // namespace Platform::Testing
