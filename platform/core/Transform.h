#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy seen from here.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace Platform {

class Transform final : public Component {
public:
    // Every pose setter refuses NaN and infinity with ArgumentError ("position", "rotation",
    // "scale"): the templates, the physics and the renderer only ever see finite poses.
    static bool IsFinite(Vector3 v);
    static bool IsFinite(const Quaternion& q);

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale as the product of the scales up the chain (exact without skew).
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }

    Transform* Parent() const;
    // Moves this object under `parent` (null: the top of its scene). With worldPositionStays
    // the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    // Null when the index is out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or null.
    Transform* Find(std::string_view name) const;
    Transform* Root() const;
    bool IsChildOf(const Transform& other) const;

    // Bumped on every write of the local pose of this transform.
    std::uint64_t Version() const { return version_; }
    // Asks memory early for the local pose and its version (for loops over many transforms).
    void PrefetchPose() const {
        __builtin_prefetch(&localPosition_);
        __builtin_prefetch(&version_);
    }
    // The live transforms whose local pose or parent was written since the list was last
    // taken (main thread only): each at most once, in no set order. The physics walks it
    // before a step instead of comparing every body.
    static const std::vector<Transform*>& Moved();
    static void ClearMoved();
    bool IsMoved() const { return movedSlot_ != NotMoved; }
    // Takes this transform off the list again: for a pose the physics writes back from a
    // body that already holds it.
    void ForgetMoved();

    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

private:
    static constexpr std::uint32_t NotMoved = ~std::uint32_t{0};
    void Wrote();
    void TakeOffMoved();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    std::uint32_t movedSlot_ = NotMoved;  // place on the moved list
};

}  // namespace Platform
