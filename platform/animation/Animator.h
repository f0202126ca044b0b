#pragma once
// Animator stand-in: an enabled flag and named parameters (bool, int, float, trigger) that
// game code sets and reads. A parameter may name an effect that the renderer shows on the
// object's sprite while the parameter holds (a bool that is true, a trigger for a moment
// after it fired), so a player sees the "scale" pulse of a coin counter.
//
// Parameters are declared in the authored list; using an undeclared name, or one of another
// kind, logs a warning once per name and does nothing (reads give false / 0). A trigger stays
// set until the animator's late update of the frame it was set in consumes it (or
// ResetTrigger); a disabled animator consumes nothing.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

struct AnimatorParameter {
    std::string name;
    std::string type = "bool";  // "bool", "int", "float" or "trigger"
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
    // Shown while the parameter holds: "none", "bob", "flash", "scale", "shake" or "fade".
    std::string effect = "none";
    float effectDuration = 0.25f;

    static void Describe(TypeBuilder<AnimatorParameter>& t);
};

// The limbs an inverse-kinematics goal or hint acts on.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

class Animator : public Component {
public:
    enum class ParameterType { Bool, Int, Float, Trigger };

    // Authored.
    std::vector<AnimatorParameter> parameters;
    float speed = 1.0f;
    bool applyRootMotion = false;
    bool fireEvents = true;
    bool stabilizeFeet = false;

    static void Describe(TypeBuilder<Animator>& t);

    // The id of a parameter name, stable across runs (FNV-1a of its bytes).
    static int StringToHash(const std::string& name);

    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // The same by id.
    bool GetBool(int id) const;
    void SetBool(int id, bool value);
    int GetInteger(int id) const;
    void SetInteger(int id, int value);
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    void SetTrigger(int id);
    void ResetTrigger(int id);

    bool HasParameter(const std::string& name) const;
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The root's pose as code sets it (nothing animates it here).
    Vector3 RootPosition() const { return rootPosition_; }
    void SetRootPosition(Vector3 p) { rootPosition_ = p; }
    Quaternion RootRotation() const { return rootRotation_; }
    void SetRootRotation(const Quaternion& q) { rootRotation_ = q; }

    // Inverse-kinematics goals (feet, hands) and hints (knees, elbows). Weights are kept in
    // 0..1 (clamped). An unknown goal or hint raises ArgumentOutOfRangeError.
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    void SetIKPosition(AvatarIKGoal goal, Vector3 p) { Goal(goal).position = p; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& q) { Goal(goal).rotation = q; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    void SetIKPositionWeight(AvatarIKGoal goal, float w) { Goal(goal).positionWeight = Weight(w); }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float w) { Goal(goal).rotationWeight = Weight(w); }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return Hint(hint); }
    void SetIKHintPosition(AvatarIKHint hint, Vector3 p) { Hint(hint) = p; }

    // Every change of a parameter, in order: "<name>=<value>" ("true"/"false", decimal
    // numbers, "set"/"reset"/"consumed" for triggers). Headless runs and tests read it.
    const std::vector<std::string>& Changes() const { return changes_; }
    // What the renderer shows now: the effects of the parameters that hold.
    SkeletonPose Pose() const;

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct IkGoalState {
        Vector3 position{0, 0, 0};
        Quaternion rotation = Quaternion::Identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    IkGoalState& Goal(AvatarIKGoal goal) { return ikGoals_[GoalIndex(goal)]; }
    const IkGoalState& Goal(AvatarIKGoal goal) const { return ikGoals_[GoalIndex(goal)]; }
    Vector3& Hint(AvatarIKHint hint) { return ikHints_[HintIndex(hint)]; }
    const Vector3& Hint(AvatarIKHint hint) const { return ikHints_[HintIndex(hint)]; }
    static size_t GoalIndex(AvatarIKGoal goal);
    static size_t HintIndex(AvatarIKHint hint);
    static float Weight(float w) { return w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f; }

    struct Value {
        ParameterType type = ParameterType::Bool;
        bool b = false;
        int i = 0;
        float f = 0.0f;
        bool triggerPending = false;
        double since = 0.0;  // scaled time the bool became true or the trigger fired
        bool everHeld = false;
        SkeletonEffect effect = SkeletonEffect::None;
        float effectDuration = 0.25f;
    };
    Value* Find(const std::string& name, ParameterType type, bool forWrite) const;
    Value* FindId(int id, ParameterType type, bool forWrite) const;
    void Warn(const std::string& key, const std::string& message) const;
    void Note(const std::string& name, const std::string& value);
    void Build();

    std::vector<std::string> names_;
    mutable std::vector<Value> values_;
    std::vector<float> layerWeights_{1.0f};
    std::vector<std::string> changes_;
    mutable std::unordered_set<std::string> warned_;
    bool built_ = false;
    Vector3 rootPosition_{0, 0, 0};
    Quaternion rootRotation_ = Quaternion::Identity();
    IkGoalState ikGoals_[4];
    Vector3 ikHints_[4] = {};
};

}  // namespace Platform
