#pragma once
// The skin-wearing fish outside the level. In preview mode (isShop) it follows the skin
// previewed in the skins popup (DataHander::idSelect); otherwise it wears the selected skin
// and, on the kingdom screen, wanders: it swims out from a home spot, and a tap sends it
// home scared, to swim out again 50 s later. Either way a change reaches it within a frame.
//
// The view moves and scales its parent object and flips its skeletal graphic's own
// transform; the depth look comes from the scale, 1 − y / ratio.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class SkeletonAnimation;
class Transform;
}  // namespace Platform

class PlayerView : public Platform::Component {
public:
    // Authored.
    /// The fish.
    Platform::Ref<Platform::SkeletonAnimation> skePlayer;
    /// Preview mode: follows the previewed skin and never wanders.
    bool isShop = false;
    /// Animation names.
    std::string idle = "idle";
    std::string afraid = "afraid";
    std::string swim = "swim";
    std::string swimAfraid = "swimAfraid";
    /// The home spots (the last is never drawn).
    std::vector<Platform::Ref<Platform::Transform>> oldTransform;
    /// Half-width of the swim-out destination's x range, in local units.
    float rangeMove = 100.0f;
    /// Depth divisor of the scale (units of y per unit of scale).
    int ratio = 1000;

    // Run-time.
    std::string skinNameSelect = "_";
    std::string skinName = "_";
    bool isHome = true;
    Platform::Vector3 oldPosition{0, 0, 0};
    Platform::Vector3 newPosition{0, 0, 0};
    bool isClick = false;
    bool isRight = true;
    bool isMove = false;

    static constexpr float kSwimOutDelaySeconds = 0.5f;
    static constexpr float kSwimOutSeconds = 2.0f;
    static constexpr float kReturnSeconds = 1.25f;
    static constexpr float kRestSeconds = 50.0f;
    static constexpr float kYahooDelaySeconds = 1.25f;
    static constexpr float kDestinationMinY = -200.0f;
    static constexpr float kDestinationMaxY = -50.0f;

    void SetSkin(const std::string& skin);
    void SetAnimation(const std::string& animation, bool loop);
    void Swim() { SetAnimation(swim, true); }
    void SwimAfraid() { SetAnimation(swimAfraid, true); }
    void Idle() { SetAnimation(idle, true); }
    // The tap-fish sound 1.25 s from now.
    void PlayAudioYahoo();

    void FishShow();
    // A tap: scared home from where it rests. While it swims out, is about to, or is at home,
    // only the touched-up sound (a return trip from home would shrink it a little more each
    // time); during the return nothing.
    void FishBackHome();
    void TransformFishDefaut();
    // Tweens the parent's scale by −(to.y − from.y) / ratio on x and y (z 0) over `time` s.
    void ScaleFish(Platform::Vector3 from, Platform::Vector3 to, float time);
    void Flip();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<PlayerView>& t);

private:
    Platform::Transform& Body() const;
    void ChooseHome();

    // Shown, and the swim-out not started yet.
    bool leaving_ = false;
};
