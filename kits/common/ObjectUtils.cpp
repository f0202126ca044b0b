/*
 * Averages and point bounds are computed straight from the list, while the renderer and collider
 * variants pass a matching getter to the shared GetBounds template. Distribute does the row layout
 * for DistributeObjects, which first resolves every item through ItemTransform, so a null or
 * destroyed item raises its error before anything has moved. The remaining helpers wrap indexes,
 * copy body settings and build rectangles.
 */
#include "kits/common/ObjectUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"

std::int32_t ObjectUtils::Repeat(std::int32_t value, std::int32_t count) {
    if (count < 1) return 0;
    // The remainder's sign follows `value`; one step of `count` makes it non-negative
    // without looping for very negative inputs.
    if (value < 0) {
        // For -7 and a count of 5 the remainder is -2, which becomes 3; -10 gives 0 and needs no
        // step.
        std::int32_t r = value % count;
        return r < 0 ? r + count : r;
    }
    return value < count ? value : value % count;
}

Platform::Vector3 ObjectUtils::AverageVectors(const std::vector<Platform::Vector3>* vs) {
    if (vs == nullptr || vs->empty()) return Platform::Vector3{};
    const float count = static_cast<float>(vs->size());
    Platform::Vector3 sum{};
    for (const auto& v : *vs) sum += v;
    return sum / count;
}

Platform::Bounds ObjectUtils::GetRendererBounds(const Platform::SceneObject& go, bool includeInactive) {
    return GetBounds(go, includeInactive, Velmo::Common::Detail::RendererBoundsGetter());
}

Platform::Bounds ObjectUtils::GetColliderBounds(const Platform::SceneObject& go, bool includeInactive) {
    return GetBounds(go, includeInactive, Velmo::Common::Detail::ColliderBoundsGetter());
}

Platform::Bounds ObjectUtils::GetCollider2DBounds(const Platform::SceneObject& go, bool includeInactive) {
    return GetBounds(go, includeInactive, Velmo::Common::Detail::Collider2DBoundsGetter());
}

Platform::Bounds ObjectUtils::GetBounds(const std::vector<Platform::Vector3>* vs) {
    if (vs == nullptr) throw Platform::NullReferenceError("no list of points");
    if (vs->empty()) return {};
    // Starting from the first point, not from zero, keeps the origin from stretching the box.
    // Points (1,0,0) and (3,2,0) give centre (2,1,0) and size (2,2,0).
    Platform::Vector3 min = vs->front(), max = vs->front();
    for (const auto& v : *vs) {
        min = Platform::Bounds::ComponentMin(min, v);
        max = Platform::Bounds::ComponentMax(max, v);
    }
    return Platform::Bounds((min + max) / 2.0f, max - min);
}

Platform::Transform& ObjectUtils::ItemTransform(const Platform::Object* item) {
    if (item == nullptr) throw Platform::NullReferenceError("an item to lay out is null");
    auto* c = dynamic_cast<const Platform::Component*>(item);
    if (!Platform::IsAlive(item) || c == nullptr || c->Owner() == nullptr)
        throw Platform::DestroyedObjectError("an item to lay out has been destroyed");
    return c->GetTransform();
}

void ObjectUtils::Distribute(const std::vector<Platform::Transform*>& items, Platform::Transform& parent,
                             Platform::Vector2 spacing, float minRowX) {
    auto measure = [](const Platform::Transform* t) { return GetRendererBounds(t->GetSceneObject(), true); };
    float total = 0.0f;
    for (const Platform::Transform* t : items) total += measure(t).Size().x + spacing.x;
    const float rowLimit = std::max(minRowX, std::sqrt(total));
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f;
    for (Platform::Transform* item : items) {
        // Measured when its turn comes: moving an earlier item may have moved this one.
        const Platform::Bounds b = measure(item);
        const Platform::Vector3 size = b.Size();
        // With a limit of 10, widths of 3 and a gap of 1, two items sit at x 0 and 4; the third
        // would reach 12 and starts a new row. The trailing gap counts towards the limit.
        if (x + size.x + spacing.x > rowLimit) {
            y = y + rowHeight + spacing.y;
            x = 0.0f;
            rowHeight = 0.0f;
        }
        // Shifts by the distance from the box's lowest corner to the target, so the item's own
        // origin need not be at that corner.
        item->SetPosition(item->Position() + (Platform::Vector3{x, y, 0.0f} - b.Min()));
        rowHeight = std::max(rowHeight, size.y);
        x = x + size.x + spacing.x;
    }
    // Measured only now, because items under the parent shape its bounds; the items are then moved
    // rather than the parent.
    Platform::Bounds group = measure(&parent);
    Platform::Vector3 delta = parent.Position() - group.center;
    for (Platform::Transform* t : items) t->SetPosition(t->Position() + delta);
}

void ObjectUtils::CopyRigidbody(const Platform::Rigidbody& from, Platform::Rigidbody& to) {
    to.SetMass(from.Mass());
    to.SetDrag(from.Drag());
    to.SetAngularDrag(from.AngularDrag());
    to.SetConstraints(from.Constraints());
    to.SetFreezeRotation(from.FreezeRotation());
    to.SetUseGravity(from.UseGravity());
    to.SetIsKinematic(from.IsKinematic());
    to.SetCollisionDetectionMode(from.GetCollisionDetectionMode());
}

Platform::Rect ObjectUtils::FromCenter(const Platform::Rect&, Platform::Vector2 center, Platform::Vector2 size) {
    // Centre (10,10) with size (4,2) gives the corner (8,9).
    Platform::Vector2 min = center - size / 2.0f;
    return {min.x, min.y, size.x, size.y};
}
