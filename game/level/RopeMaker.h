#pragma once
// The rope builder: lays a rope's segments along a path of two ends and any middle points,
// cuts the path's sharp corners first when asked, hinges neighbouring segments within angle
// limits, anchors the two ends and sets up the rope on the same object. It runs when levels
// are authored (tools/ropemaker), never in play: the level templates carry what it made.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

class Rope;
class RopeNode;

class RopeMaker : public Platform::Component {
public:
    // How a rope's end is held to the world.
    enum class FixEndType : int {
        Free = 0,       // hangs loose
        Fixed = 1,      // welded by a fixed joint
        Pivotable = 2,  // turns about a world point on a hinge
    };

    // Authored, in this order.
    /// First end of the path, in the builder's local space.
    Platform::Vector3 end1{-1.0f, 0.0f, 0.0f};
    /// Second end of the path, in the builder's local space.
    Platform::Vector3 end2{1.0f, 0.0f, 0.0f};
    /// How the first segment is anchored.
    FixEndType fixEnd1 = FixEndType::Pivotable;
    /// How the last segment is anchored.
    FixEndType fixEnd2 = FixEndType::Pivotable;
    /// The path's middle points, in order.
    std::vector<Platform::Vector3> midPoints;
    /// Corner smoothing, 0 (none) to 1 (strongest).
    float smoothness = 0.0f;
    /// Size factor of the segments, above 0.
    float scale = 1.0f;
    /// Extra distance between segments as a fraction of a segment's length; below -0.9 counts as -0.9.
    float spacing = 0.0f;
    /// Lower and upper angle limit of the hinges between segments, degrees.
    Platform::Vector2 jointAngleLimits{-10.0f, 10.0f};
    /// The segment templates, used in turn.
    std::vector<Platform::Ref<RopeNode>> ropeNodePrefabs;

    // end1, the middle points, end2.
    std::vector<Platform::Vector3> AllLocalPoints() const;
    std::vector<Platform::Vector3> AllWorldPoints() const;
    ::Rope* GetRope() const;

    // The path after corner smoothing, in local space.
    std::vector<Platform::Vector3> CalculateSmoothedLocalPoints() const;
    // Replaces the segments under this object with a fresh build. Returns the problem that
    // stopped it (an empty text when it built): the builder's own object carrying a segment,
    // an absent template entry, or a segment with no length (scale or nodeLength not above 0).
    std::string CreateRope();

    // The corner threshold in degrees and the number of passes for a smoothness.
    static float SmoothingThreshold(float smoothness);
    static int SmoothingPasses(float smoothness);

    static void Describe(Platform::TypeBuilder<RopeMaker>& t);
};
