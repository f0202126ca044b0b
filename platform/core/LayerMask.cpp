/*
 * Builds masks from layer names through the running engine's table, or from plain bits, which need
 * no table. GetMask skips unknown names, whereas Read reports them through its context.
 */
#include "platform/core/LayerMask.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace Platform {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return LayerMask(Engine::Require().GetLayers().GetMask(names));
}

void FieldTraits<LayerMask>::Read(LayerMask& out, const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_number()) {
        FieldTraits<std::uint32_t>::Read(out.value, v, ctx);
        return;
    }
    auto bit = [&](const nlohmann::json& name) {
        if (!name.is_string()) ctx.Fail("expected a layer name");
        const std::string n = name.get<std::string>();
        int layer = Engine::Require().GetLayers().NameToLayer(n);
        if (layer < 0) ctx.Fail("a layer name of settings/Layers.json, not \"" + n + "\"");
        // Layer 4 gives 16. NameToLayer returns at most 31 here, so the shift stays within the 32
        // bits.
        return 1u << static_cast<unsigned>(layer);
    };
    if (v.is_string()) {
        out.value = bit(v);
        return;
    }
    if (!v.is_array()) ctx.Fail("expected a layer name, a list of layer names or the mask's bits as a number");
    std::uint32_t bits = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        auto scope = ctx.Index(i);
        bits |= bit(v[i]);
    }
    // Layers 2 and 4 give 4 | 16 = 20; a repeated name changes nothing and an empty list gives 0.
    out.value = bits;
}

}  // namespace Platform
