#pragma once
// A 3D rigid body's settings. Nothing simulates it: it keeps what is authored or set, checks
// it, and leaves its object where it is.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

// Axes a body may not move or turn along; combine with | and &.
enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::int32_t>(a)) & RigidbodyConstraints::FreezeAll;
}

enum class CollisionDetectionMode : std::int32_t {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

class Rigidbody final : public Component {
public:
    // Above 0; anything else raises ArgumentOutOfRangeError("mass").
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // 0 or more; anything else raises ArgumentOutOfRangeError("drag" / "angularDrag").
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    // Flags outside FreezeAll raise ArgumentOutOfRangeError("constraints").
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // All three rotation freezes at once: true when all are set; setting it sets or clears
    // all three and leaves the position freezes alone.
    bool FreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
    // A value outside the enumeration raises ArgumentOutOfRangeError("collisionDetectionMode").
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    static void Describe(TypeBuilder<Rigidbody>& t);
    void CheckAuthored() const override;

private:
    // Authored.
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
};

}  // namespace Platform
