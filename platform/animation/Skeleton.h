#pragma once
// The posed skeleton: which skin it wears, its colour tint and the pose the current
// animation gives it. The stand-in draws a skin as one sprite, so a pose is the effect of
// the animation on that sprite.
#include <string>

#include "platform/animation/PlayHistory.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Platform {

struct SkeletonPose {
    Vector2 offset = Vector2::Zero();  // world units, added to the object's position
    float scale = 1.0f;                // multiplies the drawn size
    float flash = 0.0f;                // 0..1: how far the sprite is lit towards white
    float alpha = 1.0f;                // multiplies the tint's alpha
    bool operator==(const SkeletonPose&) const = default;

    // The pose `effect` gives at `time` into an animation of `duration` seconds.
    static SkeletonPose Evaluate(SkeletonEffect effect, double time, float duration);
    // Writes into `pose` only what `effect` moves (a bob the height, a fade the alpha, ...),
    // keeping the rest: a later track's effect over an earlier one's.
    static void Layer(SkeletonPose& pose, SkeletonEffect effect, double time, float duration);
};

class Skeleton {
public:
    Skeleton() = default;
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void SetData(SkeletonData* data) { data_ = data; }
    SkeletonData* Data() const { return data_.Get(); }
    void SetHistory(PlayHistory* history) { history_ = history; }

    const std::string& SkinName() const { return skin_; }
    // The sprite of the current skin; empty when it has none.
    const std::string& SkinSprite() const;
    // Wears the named skin. An unknown name logs a warning and keeps the current skin;
    // empty text puts the data's default skin back.
    void SetSkin(const std::string& name);
    // Back to the authored pose: no animation effect until the state is applied again.
    void SetSlotsToSetupPose();
    int SetupPoseCount() const { return setupPoses_; }

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    const SkeletonPose& Pose() const { return pose_; }
    void SetPose(const SkeletonPose& pose) { pose_ = pose; }

    // Fresh from the data: default or given skin, white, setup pose.
    void Reset(const std::string& skin);

private:
    Ref<SkeletonData> data_;
    PlayHistory* history_ = nullptr;  // the owning component's
    std::string skin_;
    Color color_ = Color::White();
    SkeletonPose pose_;
    int setupPoses_ = 0;
};

}  // namespace Platform
