#pragma once
// A set of physics layers, one bit per layer. Authored by name, checked against
// settings/Layers.json when the file is read:
//   "layerMask": ["Stick", "Rope"]   "layerMask": "Water"   "layerMask": 4294967291 (the bits)
// An unknown name is an error naming the file, the field and the name.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace Platform {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: a mask is its bits
    constexpr operator std::uint32_t() const { return value; }  // NOLINT
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    // The mask of one layer (0 to 31); 0 for a layer outside that range.
    static constexpr LayerMask FromLayer(int layer) {
        return layer < 0 || layer > 31 ? LayerMask() : LayerMask(std::uint32_t{1} << layer);
    }
    // The bits as the signed value bindings and layer fields carry.
    constexpr std::int32_t Value() const { return static_cast<std::int32_t>(value); }
    // The named layers of the running engine's table; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

template <>
struct FieldTraits<LayerMask> {
    static void Read(LayerMask& out, const nlohmann::json& v, ReadContext& ctx);
    static void Copy(LayerMask& d, const LayerMask& s, CloneContext&) { d = s; }
    static nlohmann::json Write(LayerMask m) { return m.value; }
};

}  // namespace Platform
