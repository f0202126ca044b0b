// The world's queries: rays, points, boxes and circles against the colliders Box2D holds,
// filtered by layer mask and the trigger setting. Stepping is in PhysicsWorld2D.cpp, contacts in PhysicsWorld2DEvents.cpp.
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureStamp.h"

namespace Platform {

// Area queries run in two passes: Box2D's tree yields the fixtures whose bounds touch an area,
// then an exact shape test on those that pass the mask and trigger setting decides. FindPoint,
// FindCircle and FindBox gather matches into a vector the caller supplies and finish in SortFound,
// so results come in serial order. The variants that return a vector own a fresh one; the others
// reuse queryFound_, so a later query overwrites what an earlier one left there. Raycast first
// asks OverlapPoint about its start and casts through the world only when nothing lies there.
bool PhysicsWorld2D::Accepts(const Collider2D& c, std::uint32_t mask) const {
    if (!queriesHitTriggers_ && c.IsTrigger()) return false;
    // Layer 8 passes when bit 8 (0x100) of the mask is set. The & 31 keeps the shift below the
    // mask's width, since a shift of 32 or more is undefined.
    return (mask >> (static_cast<unsigned>(c.GetSceneObject().Layer()) & 31u)) & 1u;
}

template <class Visit>
void PhysicsWorld2D::QueryFixtures(float minX, float minY, float maxX, float maxY, Visit&& visit) {
    struct Query final : b2QueryCallback {
        std::vector<b2Fixture*>& hits;
        explicit Query(std::vector<b2Fixture*>& h) : hits(h) {}
        bool ReportFixture(b2Fixture* f) override {
            hits.push_back(f);
            // Returning false would end the tree query at the first fixture.
            return true;
        }
    } q(queryFixtures_);
    queryFixtures_.clear();
    b2AABB box;
    box.lowerBound = {minX, minY};
    box.upperBound = {maxX, maxY};
    world_->QueryAABB(&q, box);
    // Visiting starts once the tree walk is over. The visitor must not start another area query,
    // which would clear the list being looped over here.
    for (b2Fixture* f : queryFixtures_) visit(f);
}

void PhysicsWorld2D::SortFound(std::vector<Collider2D*>& found) {
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->Serial() < b->Serial(); });
    // A collider with three matching fixtures was pushed three times; sorting puts the copies side
    // by side, which unique needs in order to drop them.
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

int PhysicsWorld2D::Fill(const std::vector<Collider2D*>& found, std::span<Ref<Collider2D>> results) const {
    // With five found and room for three, the three lowest serials are written and 3 is returned.
    // With fewer found than slots, the slots past the count keep their old contents.
    const size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i].Reset(found[i]);
    return static_cast<int>(n);
}

void PhysicsWorld2D::FindPoint(Vector2 p, std::uint32_t mask, std::vector<Collider2D*>& found) {
    found.clear();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    QueryFixtures(p.x, p.y, p.x, p.y, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // The tree's bounds are looser than the shape, so the exact test is still needed. Box2D's
        // TestPoint is false for edge and chain shapes, so a point never finds those.
        if (Accepts(*c, mask) && f->TestPoint({p.x, p.y})) found.push_back(c);
    });
    SortFound(found);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 p, std::uint32_t mask) {
    std::vector<Collider2D*> found;
    FindPoint(p, mask, found);
    return found;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 p, std::uint32_t mask) {
    FindPoint(p, mask, queryFound_);
    return queryFound_.empty() ? nullptr : queryFound_.front();
}

int PhysicsWorld2D::OverlapPoint(Vector2 p, std::span<Ref<Collider2D>> results, std::uint32_t mask) {
    FindPoint(p, mask, queryFound_);
    return Fill(queryFound_, results);
}

void PhysicsWorld2D::FindCircle(Vector2 c, float r, std::uint32_t mask, std::vector<Collider2D*>& found) {
    found.clear();
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r) || r < 0.0f) return;
    // A zero radius takes the point test, with its rule that edges and chains are not found.
    if (r == 0.0f) return FindPoint(c, mask, found);
    b2CircleShape probe;
    // The probe is placed in world coordinates, which is why it is tested under an identity
    // transform.
    probe.m_p = {c.x, c.y};
    probe.m_radius = r;
    b2Transform identity;
    identity.SetIdentity();
    QueryFixtures(c.x - r, c.y - r, c.x + r, c.y + r, [&](b2Fixture* f) {
        Collider2D* col = ColliderOf(f);
        if (!Accepts(*col, mask)) return;
        // A chain shape has one child per segment; the first touching child settles the fixture.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&probe, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) {
                found.push_back(col);
                return;
            }
    });
    SortFound(found);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 c, float r, std::uint32_t mask) {
    std::vector<Collider2D*> found;
    FindCircle(c, r, mask, found);
    return found;
}

int PhysicsWorld2D::OverlapCircle(Vector2 c, float r, std::span<Ref<Collider2D>> results, std::uint32_t mask) {
    FindCircle(c, r, mask, queryFound_);
    return Fill(queryFound_, results);
}

void PhysicsWorld2D::FindBox(Vector2 c, Vector2 size, float angle, std::uint32_t mask, std::vector<Collider2D*>& found) {
    found.clear();
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
        !std::isfinite(angle) || !(size.x > 0.0f) || !(size.y > 0.0f))
        return;
    // Box2D gives polygons a thin skin; take it off the probe so the box is the size asked.
    const float skin = b2_polygonRadius;
    // With a skin of 0.01, a side of 2 gives a half extent of 0.99. A side of 0.02 would shrink to
    // 0, so the quarter-size floor gives 0.005 and the polygon keeps an area.
    const float hx = std::max(size.x * 0.5f - skin, size.x * 0.25f), hy = std::max(size.y * 0.5f - skin, size.y * 0.25f);
    b2PolygonShape probe;
    probe.SetAsBox(hx, hy, {c.x, c.y}, angle * Mathf::Deg2Rad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    // The tree takes only axis-aligned bounds, so they must enclose the turned box: a 2 by 2 box
    // at 45 degrees reaches about 1.41 each way.
    probe.ComputeAABB(&box, identity, 0);
    QueryFixtures(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y, [&](b2Fixture* f) {
        Collider2D* col = ColliderOf(f);
        if (!Accepts(*col, mask)) return;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&probe, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) {
                found.push_back(col);
                return;
            }
    });
    SortFound(found);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vector2 c, Vector2 size, float angle, std::uint32_t mask) {
    std::vector<Collider2D*> found;
    FindBox(c, size, angle, mask, found);
    return found;
}

int PhysicsWorld2D::OverlapBox(Vector2 c, Vector2 size, float angle, std::span<Ref<Collider2D>> results,
                               std::uint32_t mask) {
    FindBox(c, size, angle, mask, queryFound_);
    return Fill(queryFound_, results);
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask) {
    RaycastHit2D hit;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) || !std::isfinite(direction.y))
        return hit;
    const float len = direction.Magnitude();
    if (!(len > 1e-6f) || !(distance > 0.0f) || std::isnan(distance)) return hit;  // Box2D asserts on a zero ray
    const Vector2 dir = direction / len;
    // An infinite distance is accepted and cut here, which keeps the ray's end finite.
    const float reach = std::min(distance, 1e6f);
    // Box2D does not report a shape that holds the ray's start; the game's hit tests rely on it.
    if (Collider2D* inside = OverlapPoint(origin, mask)) {
        // If several colliders hold the start, the lowest serial wins. No surface is crossed, so
        // the normal simply faces back along the ray, and fraction and distance keep their initial
        // values.
        hit.collider.Reset(inside);
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    struct Closest final : b2RayCastCallback {
        PhysicsWorld2D* w;
        std::uint32_t mask;
        Collider2D* best = nullptr;
        b2Vec2 point{}, normal{};
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2D* c = ColliderOf(f);
            // -1 tells Box2D to skip this fixture and leave the ray's length as it is.
            if (!w->Accepts(*c, mask)) return -1.0f;
            // Equal fractions: the collider created first, whatever the tree's order.
            if (best == nullptr || fr < fraction || (fr == fraction && c->Serial() < best->Serial())) {
                best = c;
                point = p;
                normal = n;
                fraction = fr;
            }
            // Clips the ray to this hit, so fixtures farther away are no longer reported.
            return fr;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    b2Vec2 p1{origin.x, origin.y}, p2{origin.x + dir.x * reach, origin.y + dir.y * reach};
    world_->RayCast(&cb, p1, p2);
    if (cb.best) {
        hit.collider.Reset(cb.best);
        hit.point = {cb.point.x, cb.point.y};
        hit.normal = {cb.normal.x, cb.normal.y};
        hit.fraction = cb.fraction;
        // The fraction is of the clamped reach, not of the distance asked: 0.25 of a reach of 10
        // is 2.5.
        hit.distance = cb.fraction * reach;
    }
    return hit;
}

}  // namespace Platform
