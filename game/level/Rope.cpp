/*
 * Keeps a chain of segments, draws it as a line, and cuts it in two. Drawing, splitting, trimming
 * and fading all start from GetNodes, whose order decides what lies on which side of a cut. A
 * split clones the whole rope, then trims opposite ends off the original and the copy, so both
 * start from the same pose and motion. A piece cut off from a pinned end is then faded and
 * destroyed. The line is rebuilt from the segments' positions in each late update.
 */
#include "game/level/Rope.h"

#include <algorithm>
#include <unordered_set>

#include "game/level/RopeNode.h"
#include "game/level/StretchBridge.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

namespace {

// The fade that splits start: light at once, faded out between 2.5 s and 4 s.
constexpr float kFadeDuration = 1.5f;
constexpr float kFadeDelay = 2.5f;

}  // namespace

bool Rope::isLineRendering() const { return lr.Get() != nullptr && useLineRenderer; }

// Sharing one block works because UpdateLineRenderer loads it from the renderer before each use,
// so values from another rope do not carry over.
Platform::MaterialPropertyBlock& Rope::SharedBlock() {
    static Platform::MaterialPropertyBlock block;
    return block;
}

// Returns the cached segments while all of them are alive. An empty cache or one dead reference
// causes a fresh search of the children, which replaces both the partial list and the cache.
std::vector<RopeNode*> Rope::GetNodes() {
    std::vector<RopeNode*> nodes;
    nodes.reserve(_cachedNodes.size());
    bool stale = _cachedNodes.empty();
    for (const auto& r : _cachedNodes) {
        RopeNode* n = r.Get();
        if (n == nullptr) {
            stale = true;
            break;
        }
        nodes.push_back(n);
    }
    if (!stale) return nodes;
    nodes = GetSceneObject().GetComponentsInChildren<RopeNode>(false);
    _cachedNodes.assign(nodes.begin(), nodes.end());
    return nodes;
}

// Segments are told whether the line is drawing, so that their own visuals and the line can agree;
// call it again after changing lr or useLineRenderer.
void Rope::RefreshVisuals() {
    const bool line = isLineRendering();
    for (RopeNode* n : GetNodes()) n->SetUseLineRenderer(line);
    if (Platform::LineRenderer* l = lr.Get()) l->SetEnabled(useLineRenderer);
    UpdateLineRenderer();
}

void Rope::SetLineWidth(float f) {
    if (Platform::LineRenderer* l = lr.Get()) l->widthMultiplier = lineWidthMultiplier * f;
}

void Rope::OnStart() {
    RefreshVisuals();
    if (generateStrechBridgeColliders) GenerateStrechBridgeColliders();
}

void Rope::OnLateUpdate() { UpdateLineRenderer(); }

void Rope::UpdateLineRenderer() {
    Platform::LineRenderer* l = lr.Get();
    if (!isLineRendering()) {
        // Dropping the points keeps an old line from staying on screen.
        if (l != nullptr) l->SetPositionCount(0);
        return;
    }
    const std::vector<RopeNode*> nodes = GetNodes();
    std::vector<Platform::Vector3> points;
    if (nodes.size() == 1) {
        const Platform::Transform& t = nodes[0]->GetTransform();
        const Platform::Vector3 v = GetTransform().InverseTransformDirection(
            t.Right() * (nodes[0]->nodeLength * 0.5f * nodeLineLengthFactor));
        points = {t.LocalPosition() - v, t.LocalPosition() + v};
    } else {
        points.reserve(nodes.size());
        for (RopeNode* n : nodes) points.push_back(n->GetTransform().LocalPosition());
    }
    // The points are local positions, so the line must not read them as world ones.
    l->useWorldSpace = false;
    l->SetPositions(std::move(points));
    Platform::MaterialPropertyBlock& block = SharedBlock();
    l->GetPropertyBlock(block);
    // Counts the gaps between segments: 5 segments give 4. The floor of 1 covers ropes with one
    // segment or none.
    block.SetFloat("_RopeLength", static_cast<float>(std::max<int>(1, static_cast<int>(nodes.size()) - 1)));
    l->SetPropertyBlock(block);
}

// Turns the crossed segment into b, the index of the last segment of the first piece, and cuts
// there. With 10 segments, shortestNodeCount 3 and a cut after segment 0, idx 0 is moved up to b =
// 2: the copy keeps 0 to 2 and this rope keeps 3 to 9.
void Rope::SplitRopeAt(RopeNode& node, bool before, bool isLastElement) {
    if (isFadingOut_) return;
    const std::vector<RopeNode*> nodes = GetNodes();
    const int n = static_cast<int>(nodes.size());
    // A piece keeps at least one segment, whatever was authored.
    const int s = std::max(1, shortestNodeCount);
    // Passing this check also guarantees that s - 1 is not above n - s - 1, which std::clamp
    // requires below.
    if (n / 2 < s) return;  // n < 2 s, without overflowing for a huge authored s
    const auto at = std::find(nodes.begin(), nodes.end(), &node);
    if (at == nodes.end()) return;  // a segment the rope has already let go of
    int idx = static_cast<int>(at - nodes.begin()) - (before ? 1 : 0);
    // A cut outside the chain would leave one piece empty. It is ignored unless isLastElement is
    // set, which moves it to the last place that still leaves s segments behind it: index 8 for n
    // = 10 and s = 1.
    if (idx < 0 || idx >= n - 1) {
        if (!isLastElement) return;
        idx = n - s - 1;
    }
    const int b = std::clamp(idx, s - 1, n - s - 1);
    // Both ends are read before trimming, because each piece loses one of them.
    const bool firstPinned = nodes.front()->GetFixedType() != RopeMaker::FixEndType::Free;
    const bool lastPinned = nodes.back()->GetFixedType() != RopeMaker::FixEndType::Free;

    Platform::CloneContext ctx;
    std::shared_ptr<Platform::SceneObject> detached = Platform::Instantiation::CloneDetached(GetSceneObject(), ctx);
    // The copy makes its own bridges when it starts; carried over, ours would keep their
    // capsules but lose their references and ignore pairs, and push the segments apart.
    for (RopeNode* original : nodes)
        for (StretchBridge* bridge : original->GetSceneObject().GetComponents<StretchBridge>()) {
            if (Platform::CapsuleCollider2D* cap = bridge->capCol.Get())
                Platform::DestroyImmediate(ctx.Remap(cap));
            Platform::DestroyImmediate(ctx.Remap(bridge));
        }
    // Placed only after the bridges are gone, so they never enter the scene with the copy.
    Platform::Instantiation::Place(std::move(detached), GetTransform().Parent());
    Rope* copy = Platform::ResolveAs<Rope>(ctx.Remap(this));

    for (RopeNode* original : nodes) {
        Platform::Rigidbody2D* from = original->rb.Get();
        if (from == nullptr) continue;
        // A body that maps to nothing or to itself has no counterpart to receive the motion.
        if (auto* to = Platform::ResolveAs<Platform::Rigidbody2D>(ctx.Remap(from)); to != nullptr && to != from) {
            to->SetVelocity(from->Velocity());
            to->SetAngularVelocity(from->AngularVelocity());
        }
        from->SetFixedRotation(false);
    }

    // The same index serves both pieces, since the copy starts with the same segments in the same
    // order.
    TrimRope(b, true);
    if (copy != nullptr) copy->TrimRope(b, false);
    // This rope has lost the first end and the copy the last, so each fades if the end it lost was
    // pinned. With both ends pinned both pieces fade; with neither, both stay.
    if (firstPinned) FadeOut(kFadeDuration, kFadeDelay);
    if (lastPinned && copy != nullptr) copy->FadeOut(kFadeDuration, kFadeDelay);
    isSubCut_ = true;
    if (copy != nullptr) copy->isSubCut_ = true;
    // Set on this rope alone; the copy is marked as cut but not as complete.
    isComplete_ = true;
}

// Removes segments 0 to index when leftside is set, otherwise those after index. With 6 segments
// and index 2, the first call leaves 3 to 5 and the second leaves 0 to 2. A rope left with no
// segments is destroyed as a whole.
void Rope::TrimRope(int index, bool leftside) {
    std::vector<RopeNode*> nodes = GetNodes();
    const int count = static_cast<int>(nodes.size());
    if (count == 0) {
        Platform::Destroy(&GetSceneObject());
        return;
    }
    const int i = std::min(index, count - 1);
    const int from = leftside ? 0 : i + 1;
    const int to = leftside ? i : count - 1;
    auto inRange = [&](int k) { return k >= from && k <= to; };
    // Collected in a pass of its own, since a joint may point to a segment either before or after
    // the one that carries it.
    std::unordered_set<const Platform::Rigidbody2D*> removedBodies;
    for (int k = 0; k < count; ++k)
        if (inRange(k) && nodes[k]->rb.Get() != nullptr) removedBodies.insert(nodes[k]->rb.Get());
    for (int k = 0; k < count; ++k) {
        if (inRange(k)) {
            Platform::Destroy(&nodes[k]->GetSceneObject());
            continue;
        }
        // Kept segments drop their joints to removed ones. A joint with no connected body, such as
        // the end anchors made by RopeMaker, stays and goes on holding its segment.
        for (Platform::Joint2D* j : nodes[k]->GetSceneObject().GetComponents<Platform::Joint2D>())
            if (j->ConnectedBody() != nullptr && removedBodies.count(j->ConnectedBody()) != 0) Platform::Destroy(j);
    }
    std::vector<Platform::Ref<RopeNode>> kept;
    for (int k = 0; k < count; ++k)
        if (!inRange(k)) kept.emplace_back(nodes[k]);
    // Storing the kept list means GetNodes need not search the children, whatever the moment at
    // which the destroyed ones leave the hierarchy.
    _cachedNodes = std::move(kept);
    if (_cachedNodes.empty()) Platform::Destroy(&GetSceneObject());
}

// Runs once per rope; the flag also makes SplitRopeAt refuse further cuts.
void Rope::FadeOut(float duration, float delay) {
    if (isFadingOut_) return;
    isFadingOut_ = true;
    const std::vector<RopeNode*> nodes = GetNodes();
    for (RopeNode* n : nodes)
        if (Platform::Rigidbody2D* body = n->rb.Get()) {
            // Automatic mass goes off first so that the mass set next is the one that counts.
            body->SetUseAutoMass(false);
            body->SetMass(0.01f);
        }
    // The callbacks run seconds later, when the rope may already be gone, so they hold a reference
    // and check it.
    Platform::Ref<Rope> self(this);
    auto destroyRope = [self] {
        if (Rope* r = self.Get()) Platform::Destroy(&r->GetSceneObject());
    };
    if (isLineRendering()) {
        // Each step scales the original alphas, not the last result. At f = 0.9 and then 0.8 a key
        // of alpha 1 ends at 0.8, where repeated scaling would give 0.72.
        const Platform::Gradient kept = lr->colorGradient;
        Platform::Tweens::Float(1.0f, 0.0f, duration,
                                [self, kept](float f) {
                                    Rope* r = self.Get();
                                    Platform::LineRenderer* l = r != nullptr ? r->lr.Get() : nullptr;
                                    if (l == nullptr) return;
                                    Platform::Gradient g = kept;
                                    for (Platform::GradientAlphaKey& k : g.alphaKeys) k.alpha *= f;
                                    l->colorGradient = std::move(g);
                                })
            .SetDelay(delay)
            .SetTarget(this)
            .OnComplete(destroyRope);
        return;
    }
    // Without a line the sprites fade instead: the first tween is appended after the delay and the
    // others join it, so they all run together.
    Platform::Sequence seq = Platform::Tweens::NewSequence();
    seq.SetTarget(this);
    seq.AppendInterval(delay);
    bool first = true;
    for (RopeNode* n : nodes) {
        Platform::SpriteRenderer* sprite = n->rend.Get();
        if (sprite == nullptr) continue;
        Platform::Ref<Platform::SpriteRenderer> sr(sprite);
        Platform::Tween fade = Platform::Tweens::To(
            [sr] { return sr.Get() != nullptr ? sr.Get()->color.a : 0.0f; },
            [sr](float a) {
                if (Platform::SpriteRenderer* r = sr.Get()) r->color.a = a;
            },
            0.0f, duration);
        fade.SetTarget(sprite);
        if (first) {
            seq.Append(fade);
        } else {
            seq.Join(fade);
        }
        first = false;
    }
    // With no sprite to fade, an empty interval keeps the time of destruction the same: 2.5 s +
    // 1.5 s = 4 s after a split.
    if (first) seq.AppendInterval(duration);
    seq.AppendCallback(destroyRope);
}

// Adds a bridge and a capsule for each joint that links two different segments of this rope. World
// anchors and joints to foreign bodies are skipped.
void Rope::GenerateStrechBridgeColliders() {
    const std::vector<RopeNode*> nodes = GetNodes();
    for (RopeNode* node : nodes) {
        Platform::SceneObject& o = node->GetSceneObject();
        for (Platform::Joint2D* j : o.GetComponents<Platform::Joint2D>()) {
            Platform::Rigidbody2D* body = j->ConnectedBody();
            if (body == nullptr) continue;
            RopeNode* other = body->GetSceneObject().GetComponent<RopeNode>();
            if (other == nullptr || other == node || std::find(nodes.begin(), nodes.end(), other) == nodes.end()) continue;
            auto* bridge = o.AddComponent<StretchBridge>();
            auto* cap = o.AddComponent<Platform::CapsuleCollider2D>();
            cap->SetDirection(Platform::CapsuleDirection2D::Horizontal);
            cap->SetSize({0.1f, 0.1f});
            cap->SetIsTrigger(false);
            // A segment with several such joints refers to the last bridge made.
            node->stretchBridge = bridge;
            bridge->capCol = cap;
            bridge->thisNode = node;
            bridge->thatNode = other;
            bridge->joint = j;
            // The capsule spans the two segments it links, so contact with either would push them
            // apart.
            if (Platform::Collider2D* c = node->col.Get()) Platform::Physics2D::IgnoreCollision(*cap, *c);
            if (Platform::Collider2D* c = other->col.Get()) Platform::Physics2D::IgnoreCollision(*cap, *c);
        }
    }
}

void Rope::Describe(Platform::TypeBuilder<Rope>& t) {
    t.Field("lr", &Rope::lr)
        .Field("generateStrechBridgeColliders", &Rope::generateStrechBridgeColliders)
        .Field("useLineRenderer", &Rope::useLineRenderer)
        .Field("lineWidthMultiplier", &Rope::lineWidthMultiplier)
        .Field("shortestNodeCount", &Rope::shortestNodeCount)
        .Field("nodeLineLengthFactor", &Rope::nodeLineLengthFactor);
}

PLATFORM_REGISTER_TYPE(Rope, "Rope")
