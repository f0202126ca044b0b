#pragma once
// What the physics world keeps in each Box2D fixture of a collider: the collider itself in
// the user data, and the object's layer and the collider's serial in the filter data, which
// only the world's own contact filter reads. The filter and the contact callbacks run inside
// Box2D's step for every new or parted pair; reading what they need from the fixture, which
// Box2D has at hand, spares it a visit to the collider and its object (that visit slowed
// its step by several per cent). For the physics sources only.
#include <box2d/box2d.h>
#include <cstdint>

namespace Platform {

class Collider2D;

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Layers are 0..31; the serial's low half goes in the mask bits, its high half in the group.
inline void StampFilter(b2Filter& filter, int layer, std::uint32_t serial) {
    filter.categoryBits = static_cast<std::uint16_t>(layer);
    filter.maskBits = static_cast<std::uint16_t>(serial & 0xFFFFu);
    filter.groupIndex = static_cast<std::int16_t>(static_cast<std::uint16_t>(serial >> 16));
}
inline int StampedLayer(const b2Fixture* f) { return f->GetFilterData().categoryBits; }
inline std::uint32_t StampedSerial(const b2Fixture* f) {
    const b2Filter& d = f->GetFilterData();
    return static_cast<std::uint32_t>(d.maskBits) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(d.groupIndex)) << 16;
}

}  // namespace Platform
