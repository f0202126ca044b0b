#pragma once
// A set of physics layers as a 32-bit mask: bit n stands for layer n. The value is what
// physics queries and bindings compare; Layers names the bits.
#include <cstdint>

namespace Platform {

struct LayerMask {
    /// The mask bits; 0: no layer.
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::int32_t bits) : value(bits) {}
    // The mask of one layer (0 to 31); 0 for a layer outside that range.
    static constexpr LayerMask FromLayer(int layer) {
        return layer < 0 || layer > 31 ? LayerMask() : LayerMask(static_cast<std::int32_t>(std::uint32_t{1} << layer));
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer <= 31 && (static_cast<std::uint32_t>(value) >> layer & 1u) != 0;
    }
    constexpr std::int32_t Value() const { return value; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace Platform
