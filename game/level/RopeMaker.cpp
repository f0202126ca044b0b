/*
 * Builds a chain of jointed segments along a path of authored points. CreateRope checks its
 * inputs, clears the old segments, smooths the path, then walks it and places one segment per
 * step, hinged to the one before. The two outer ends are anchored last, and a Rope on the same
 * object is refreshed to match. An empty string means success; other results describe the problem.
 */
#include "game/level/RopeMaker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/level/Rope.h"
#include "game/level/RopeNode.h"
#include "kits/common/ObjectUtils.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/TypeBuilder.h"

namespace {

using Platform::Vector3;

// Degrees between two directions; 0 when either has no length.
float AngleBetween(Vector3 a, Vector3 b) {
    const float den = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // Written as a negation so that a NaN is caught as well.
    if (!(den > 1e-15f)) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float c = std::clamp(Vector3::Dot(a, b) / den, -1.0f, 1.0f);
    return std::acos(c) * Platform::Mathf::Rad2Deg;
}

// Two equal points in a row would leave a path piece of no length and no direction.
std::vector<Vector3> MergeEqualNeighbours(const std::vector<Vector3>& points) {
    // Only neighbours are compared, and exactly: A, A, B, A becomes A, B, A.
    std::vector<Vector3> out;
    for (const Vector3& p : points)
        if (out.empty() || !(p.x == out.back().x && p.y == out.back().y && p.z == out.back().z)) out.push_back(p);
    return out;
}

// Pins the outer tip of an end segment; a Free end gets no joint.
void AnchorEnd(RopeNode& node, RopeMaker::FixEndType type, bool first) {
    Platform::SceneObject& o = node.GetSceneObject();
    Platform::Joint2D* j = nullptr;
    if (type == RopeMaker::FixEndType::Pivotable) j = o.AddComponent<Platform::HingeJoint2D>();
    if (type == RopeMaker::FixEndType::Fixed) j = o.AddComponent<Platform::FixedJoint2D>();
    if (j == nullptr) return;
    // With no connected body the joint holds to the world.
    j->SetConnectedBody(nullptr);
    j->SetAutoConfigureConnectedAnchor(true);
    // The outer tip is at minus half the length on the first segment and plus half on the last:
    // -0.5 and 0.5 for length 1.
    j->SetAnchor({(first ? -node.nodeLength : node.nodeLength) / 2.0f, 0.0f});
}

}  // namespace

std::vector<Vector3> RopeMaker::AllLocalPoints() const {
    std::vector<Vector3> points;
    points.reserve(midPoints.size() + 2);
    points.push_back(end1);
    points.insert(points.end(), midPoints.begin(), midPoints.end());
    points.push_back(end2);
    return points;
}

std::vector<Vector3> RopeMaker::AllWorldPoints() const {
    std::vector<Vector3> points = AllLocalPoints();
    for (Vector3& p : points) p = GetTransform().TransformPoint(p);
    return points;
}

Rope* RopeMaker::GetRope() const { return GetSceneObject().GetComponent<Rope>(); }

// The turn in degrees above which a corner is smoothed: 120 at s = 0, 65 at 0.25 and 10 at 1. A
// negative s counts as 0, which keeps the root defined.
float RopeMaker::SmoothingThreshold(float s) {
    return Platform::Mathf::Lerp(120.0f, 10.0f, std::sqrt(std::max(0.0f, s)));
}

int RopeMaker::SmoothingPasses(float s) {
    // To the nearest, halves to the even one.
    const double v = static_cast<double>(s) * 4.0;
    // Rounding by hand does not depend on the floating-point rounding mode: s = 0.375 gives 1.5
    // and so 2 passes, while 0.625 gives 2.5 and also 2.
    const double lo = std::floor(v);
    const double frac = v - lo;
    double r = frac > 0.5 ? lo + 1.0 : (frac < 0.5 ? lo : (std::fmod(lo, 2.0) == 0.0 ? lo : lo + 1.0));
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(r, -1.0, 1000.0));
}

// Each pass cuts the sharp corners: a midpoint goes in on either side and the corner moves to the
// mean of itself and both midpoints. For (0,0), (2,0), (2,2) the turn is 90 degrees; the midpoints
// are (1,0) and (2,1), and the corner moves to about (1.67, 0.33). The end points stay where they
// are.
std::vector<Vector3> RopeMaker::CalculateSmoothedLocalPoints() const {
    std::vector<Vector3> points = AllLocalPoints();
    const float threshold = SmoothingThreshold(smoothness);
    const int passes = SmoothingPasses(smoothness);
    if (passes < 1) return points;
    for (int pass = 0;;) {
        if (points.size() < 3) return points;
        std::map<int, std::vector<Vector3>> corrections;
        std::map<int, Vector3> inserts;
        for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
            const Vector3 p = points[i - 1], q = points[i], r = points[i + 1];
            if (!(AngleBetween(q - p, r - q) > threshold)) continue;
            // Two sharp corners in a row share the midpoint between them, so it is inserted once.
            auto ia = inserts.find(i);
            const Vector3 a = ia != inserts.end() ? ia->second : (p + q) / 2.0f;
            inserts[i] = a;
            auto ic = inserts.find(i + 1);
            const Vector3 c = ic != inserts.end() ? ic->second : (r + q) / 2.0f;
            inserts[i + 1] = c;
            corrections[i].push_back(((a + c) + q) / 3.0f - q);
        }
        // Corrections come before the inserts, since their indices refer to the list as it was
        // scanned.
        for (const auto& [index, offsets] : corrections) points[index] = points[index] + ObjectUtils::AverageVectors(offsets);
        // Going from the back keeps the smaller indices valid while points are added.
        for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) points.insert(points.begin() + it->first, it->second);
        if (corrections.empty() && inserts.empty()) return points;
        if (++pass >= passes) return points;
    }
}

std::string RopeMaker::CreateRope() {
    const std::string name = "rope '" + GetSceneObject().Name() + "'";
    // Clearing would take the builder's own object with it.
    if (GetSceneObject().GetComponent<RopeNode>() != nullptr)
        return name + ": the builder's own object carries a RopeNode; put the builder on the rope's object";
    // Step factor per segment length: spacing 0 gives 1, spacing -0.2 gives 0.8 so that segments
    // overlap, and the floor of 0.1 keeps the step positive.
    const float f = std::max(0.1f, spacing + 1.0f);
    for (size_t k = 0; k < ropeNodePrefabs.size(); ++k) {
        const RopeNode* tmpl = ropeNodePrefabs[k].Get();
        if (tmpl == nullptr) return name + ": segment template " + std::to_string(k) + " is missing";
        // A segment that takes no room would never use up the path.
        const float step = f * scale * tmpl->nodeLength;
        if (!(step > 0.0f) || !std::isfinite(step))
            return name + ": segment template " + std::to_string(k) + " at scale " + std::to_string(scale) +
                   " has no length; scale and nodeLength must be above 0";
    }
    if (jointAngleLimits.x > jointAngleLimits.y)
        return name + ": the lower joint angle limit is above the upper one";

    // Comes after the checks, so a build refused above leaves the existing segments in place.
    ObjectUtils::ClearChildrenOfType<RopeNode>(GetTransform(), true, false);
    // With no templates the result is a cleared rope, not an error.
    if (ropeNodePrefabs.empty()) return {};

    const std::vector<Vector3> P = MergeEqualNeighbours(CalculateSmoothedLocalPoints());
    std::vector<RopeNode*> made;
    size_t i = 0;
    // Distance from point i to the next segment's centre. Half a step is added on each side of a
    // placement, so templates of different lengths still meet. On a straight path of 2.5 with step
    // 1, centres fall at 0, 1 and 2; the next, at 3, ends the build.
    float d = 0.0f;
    auto pieceLength = [&] { return i + 1 < P.size() ? (P[i + 1] - P[i]).Magnitude() : 0.0f; };
    for (int k = 0;; ++k) {
        const RopeNode& tmpl = *ObjectUtils::GetRepeat(ropeNodePrefabs, k).Get();
        const float step = f * scale * tmpl.nodeLength;
        const float half = step / 2.0f;
        if (!made.empty()) d += half;
        float L = pieceLength();
        bool usedUp = false;
        // Carries the remainder over corners, passing pieces shorter than a step: with pieces of
        // 0.4 and 3, d = 1 becomes 0.6 on the second.
        while (d > L) {
            d -= L;
            ++i;
            if (i + 1 >= P.size()) {
                usedUp = true;
                break;
            }
            L = pieceLength();
        }
        if (usedUp) break;

        RopeNode* node = ObjectUtils::InstantiatePrefab(tmpl, &GetTransform(), true);
        Platform::SceneObject& o = node->GetSceneObject();
        // Set up while inactive: the body and joints are made once, with the final pose.
        o.SetActive(false);
        Platform::Transform& t = o.GetTransform();
        if (i + 1 < P.size()) {
            const Vector3 dir = P[i + 1] - P[i];
            t.SetLocalPosition(Vector3::LerpUnclamped(P[i], P[i + 1], L > 0.0f ? d / L : 0.0f));
            t.SetLocalRotation(Platform::Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.y, dir.x) * Platform::Mathf::Rad2Deg));
        } else {
            t.SetLocalPosition(P.empty() ? Vector3{} : P[0]);
            t.SetLocalRotation(Platform::Quaternion::Identity());
        }
        t.SetLocalScale({scale, scale, scale});
        if (!made.empty()) {
            RopeNode* prev = made.back();
            auto* h = o.AddComponent<Platform::HingeJoint2D>();
            h->SetConnectedBody(prev->rb.Get());
            // Off because both anchors are set by hand below.
            h->SetAutoConfigureConnectedAnchor(false);
            h->SetUseLimits(true);
            h->SetLimits(jointAngleLimits.x, jointAngleLimits.y);
            // Anchors are in the segment's own units, so scale is left out; the transform applies
            // it. With f = 0.8 and length 1 they lie at -0.4 and 0.4.
            h->SetAnchor({-f * node->nodeLength / 2.0f, 0.0f});
            h->SetConnectedAnchor({f * prev->nodeLength / 2.0f, 0.0f});
        }
        made.push_back(node);
        o.SetActive(true);
        d += half;
        if (i + 1 >= P.size()) break;  // a path of one point holds one segment
    }

    if (!made.empty()) AnchorEnd(*made.front(), fixEnd1, true);
    // A lone segment takes only the first end's anchor.
    if (made.size() >= 2) AnchorEnd(*made.back(), fixEnd2, false);
    if (Rope* rope = GetRope()) {
        // Set before the refresh, which reads it when drawing a rope of one segment.
        rope->nodeLineLengthFactor = f * scale;
        rope->RefreshVisuals();
        rope->SetLineWidth(scale);
    }
    return {};
}

void RopeMaker::Describe(Platform::TypeBuilder<RopeMaker>& t) {
    t.Field("end1", &RopeMaker::end1)
        .Field("end2", &RopeMaker::end2)
        .Field("fixEnd1", &RopeMaker::fixEnd1)
        .Field("fixEnd2", &RopeMaker::fixEnd2)
        .Field("midPoints", &RopeMaker::midPoints)
        .Field("smoothness", &RopeMaker::smoothness)
        .Field("scale", &RopeMaker::scale)
        .Field("spacing", &RopeMaker::spacing)
        .Field("jointAngleLimits", &RopeMaker::jointAngleLimits)
        .Field("ropeNodePrefabs", &RopeMaker::ropeNodePrefabs);
}

PLATFORM_REGISTER_TYPE(RopeMaker, "RopeMaker")
