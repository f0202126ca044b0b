#pragma once
// A layout rectangle: the UI element's box within its parent's, given by anchors (fractions
// of the parent's box), a pivot (fraction of its own box), a size delta (added to the anchors'
// span) and an anchored position (pivot relative to the anchors' reference point). The
// object's transform carries the result as its local position, so tweens and code that move
// the transform move the rectangle too; its local scale and rotation apply as usual.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    // Authored.
    Vector2 anchorMin{0.5f, 0.5f};         // lower left anchor as a share of the parent's rectangle, 0..1
    Vector2 anchorMax{0.5f, 0.5f};         // upper right anchor as a share of the parent's rectangle, 0..1
    Vector2 pivot{0.5f, 0.5f};             // the point it is placed and turned about, as a share of its own size, 0..1
    Vector2 sizeDelta{100.0f, 100.0f};     // canvas units added to the span between the anchors
    Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units from the anchors' reference point to the pivot

    static void Describe(TypeBuilder<RectTransform>& t);

    // The parent's layout rectangle, or null at the top of a canvas.
    RectTransform* ParentRect() const;
    // Width and height in local units.
    Vector2 Size() const;
    // The box in local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    void SetSizeDelta(Vector2 s) { sizeDelta = s; }
    void SetPivot(Vector2 p) { pivot = p; }
    // Changes sizeDelta so the box is `size` wide (or high) with the present anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]);

    // Brings the transform's local position in line with the anchored position. A transform
    // moved by other code since the last call keeps its place: the anchored position follows.
    void Sync();
    // Sync() here and on every layout rectangle above.
    void SyncHierarchy();
    void OnCreate() override;

private:
    Vector2 AnchorReference() const;
    std::uint64_t syncedVersion_ = ~std::uint64_t{0};
    Vector2 lastReference_{0, 0};
};

}  // namespace Platform
