#pragma once
// A cuttable rope: a chain of segments (children of this object) drawn as one line. A swipe
// splits it at the segment it crosses; a piece cut away from an anchored end turns light,
// falls, fades and goes. Cut ropes report themselves done to a waiting tutorial hand.
#include <memory>
#include <vector>

#include "game/level/IHander.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class LineRenderer;
class MaterialPropertyBlock;
}  // namespace Platform

class RopeNode;

class Rope : public Platform::Component, public IHander {
public:
    // Authored.
    /// The line that draws the rope; may be absent.
    Platform::Ref<Platform::LineRenderer> lr;
    /// Make stretch bridges when the rope starts.
    bool generateStrechBridgeColliders = false;
    /// Draw the rope as one line instead of the segments' sprites.
    bool useLineRenderer = true;
    /// Base width multiplier of the line.
    float lineWidthMultiplier = 0.5f;
    /// The fewest segments a piece may keep when the rope is split; at least 1.
    int shortestNodeCount = 1;
    /// Length factor of a one-segment rope's line; set by the builder.
    float nodeLineLengthFactor = 0.5f;

    bool isLineRendering() const;
    bool isSubCut() const { return isSubCut_; }
    bool isFadingOut() const { return isFadingOut_; }
    bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) override { isComplete_ = value; }

    // The segments in order, first end first; never absent.
    std::vector<RopeNode*> GetNodes();
    void RefreshVisuals();
    void OnNodesCreated() { RefreshVisuals(); }
    void SetLineWidth(float f);
    // Splits at `node`: the rope keeps the segments after the cut, a copy those up to it.
    void SplitRopeAt(RopeNode& node, bool before, bool isLastElement);
    void CopyInstanceData(const Rope& r) { isFadingOut_ = r.isFadingOut_; }

    void OnStart() override;
    void OnLateUpdate() override;

    static void Describe(Platform::TypeBuilder<Rope>& t);

private:
    void TrimRope(int index, bool leftside);
    void FadeOut(float duration, float delay);
    void UpdateLineRenderer();
    void GenerateStrechBridgeColliders();

    // One block shared by every rope, made on first use.
    static Platform::MaterialPropertyBlock& SharedBlock();

    // Run-time state.
    std::vector<Platform::Ref<RopeNode>> _cachedNodes;
    bool isSubCut_ = false;
    bool isFadingOut_ = false;
    bool isComplete_ = false;
};
