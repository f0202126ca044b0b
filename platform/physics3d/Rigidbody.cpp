/*
 * Stores a body's settings and keeps invalid ones out. The problem functions return null for a
 * good value or a message for a bad one, and Check turns a message into an exception naming the
 * field. The setters and CheckAuthored share these functions, so a value set from code and one
 * read from authored data meet the same limits.
 */
#include "platform/physics3d/Rigidbody.h"

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

namespace {

// Why the value is not a valid setting, or null when it is.
const char* MassProblem(float mass) {
    // The finite test is needed beside the comparison because infinity is above 0 and would
    // otherwise pass.
    return std::isfinite(mass) && mass > 0.0f ? nullptr : "A body's mass must be above 0.";
}
const char* DragProblem(float drag) {
    return std::isfinite(drag) && drag >= 0.0f ? nullptr : "Drag must be 0 or more.";
}
const char* ConstraintsProblem(RigidbodyConstraints c) {
    auto bits = static_cast<std::int32_t>(c);
    // Any bit left after masking off the known flags is an error. FreezeAll is 63, so 64 leaves 64
    // and is refused, while 9 (position X and rotation X) leaves 0.
    return (bits & ~static_cast<std::int32_t>(RigidbodyConstraints::FreezeAll)) == 0 ? nullptr
                                                                                     : "Unknown constraint flags.";
}
const char* ModeProblem(CollisionDetectionMode m) {
    auto v = static_cast<std::int32_t>(m);
    return v >= 0 && v <= 3 ? nullptr : "collisionDetectionMode is 0 to 3.";
}

void Check(const char* problem, const char* field) {
    if (problem != nullptr) throw ArgumentOutOfRangeError(field, problem);
}

}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_);
}

void Rigidbody::CheckAuthored() const {
    Check(MassProblem(mass_), "mass");
    Check(DragProblem(drag_), "drag");
    Check(DragProblem(angularDrag_), "angularDrag");
    Check(ConstraintsProblem(constraints_), "constraints");
    Check(ModeProblem(collisionDetectionMode_), "collisionDetectionMode");
}

void Rigidbody::SetMass(float mass) {
    // Checked before the assignment, so a refused value throws and leaves the old mass in place;
    // the other checked setters keep this order too.
    Check(MassProblem(mass), "mass");
    mass_ = mass;
}

void Rigidbody::SetDrag(float drag) {
    Check(DragProblem(drag), "drag");
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    Check(DragProblem(angularDrag), "angularDrag");
    angularDrag_ = angularDrag;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    Check(ConstraintsProblem(constraints), "constraints");
    constraints_ = constraints;
}

bool Rigidbody::FreezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Needs no check, as both branches only combine known flags. With 9 stored, freezing gives 57
    // and unfreezing gives 1: the position X bit survives both.
    constraints_ = freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    Check(ModeProblem(mode), "collisionDetectionMode");
    collisionDetectionMode_ = mode;
}

PLATFORM_REGISTER_TYPE(Rigidbody, "Platform.Rigidbody")

}  // namespace Platform
