/*
 * Checks a building's authored stages when the asset is enabled, then fills its run-time placement
 * and harvest stamp from the store. Placements are stored as one text, written and parsed by the
 * pair of functions at the end, which must agree on order and separator. Bad authored data throws,
 * while bad stored data falls back to defaults.
 */
#include "game/meta/BuildItem.h"

#include <cmath>
#include <string>

#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Controller {

using Data::DataHander;
using Data::DataKey;
namespace TextForms = Platform::TextForms;

void BuildItem::Item::Describe(Platform::TypeBuilder<Item>& t) {
    t.Field("sprite", &Item::sprite)
        .Field("price", &Item::price)
        .Field("fishCoin", &Item::fishCoin)
        .Field("timeReceiveCoin", &Item::timeReceiveCoin)
        .Field("skinName", &Item::skinName);
}

void BuildItem::Describe(Platform::TypeBuilder<BuildItem>& t) { t.Field("id", &BuildItem::id).Field("item", &BuildItem::item); }

PLATFORM_REGISTER_TYPE(BuildItem, "Quellbrook.Controller.BuildItem")

void BuildItem::OnEnable() {
    const std::string where = "building " + std::to_string(id);
    if (item.empty()) throw Platform::AssetError(where + ": \"item\" lists no stage");
    // Errors name the entry by its index from 0, so item[0] in a message is stage 1.
    for (size_t i = 0; i < item.size(); ++i) {
        const Item& s = item[i];
        const std::string stage = where + ", item[" + std::to_string(i) + "]";
        if (s.timeReceiveCoin < 1) throw Platform::AssetError(stage + ": \"timeReceiveCoin\" must be at least 1 second");
        if (s.price < 0) throw Platform::AssetError(stage + ": \"price\" must not be negative");
        if (s.fishCoin < 0) throw Platform::AssetError(stage + ": \"fishCoin\" must not be negative");
    }
    LoadStored();
}

void BuildItem::LoadStored() {
    const std::string idText = TextForms::FormatInt(id);
    const std::string placementKey = DataKey::KINGDOM_ITEM + idText;
    const std::string placement = DataHander::LoadValueStringByKey(placementKey);
    // Defaults are set first, so that on a repeated load an absent or unreadable text does not
    // leave the earlier placement behind.
    position = {0, 0, 0};
    scale = {1, 1, 1};
    if (!placement.empty()) {
        if (auto p = ParsePlacement(placement)) {
            position = p->position;
            scale = p->scale;
        } else {
            // Left as it is in the store: the spot's first display writes its authored place.
            Platform::Log::Warning("\"" + placementKey + "\" holds no placement of six numbers (\"" + placement +
                                   "\"); the spot takes its authored place");
        }
    }
    const std::string stamp = DataHander::LoadValueStringByKey(DataKey::TIME_GET_COIN + idText);
    // An unreadable stamp becomes the earliest time instead of an error.
    timeHasCoin = TextForms::ParseDateTime(stamp).value_or(Platform::DateTime::MinValue());
}

// Position comes first, then scale: (1, 2, 0) with scale (1, 1, 1) gives "1,2,0,1,1,1".
// ParsePlacement relies on this order.
std::string BuildItem::FormatPlacement(Platform::Vector3 p, Platform::Vector3 s) {
    std::string out;
    for (float v : {p.x, p.y, p.z, s.x, s.y, s.z}) {
        if (!out.empty()) out += ',';
        out += TextForms::FormatFloat(v);
    }
    return out;
}

std::optional<BuildItem::Placement> BuildItem::ParsePlacement(std::string_view text) {
    float v[6];
    size_t count = 0;
    size_t from = 0;
    // The comparison includes the end of the text, so a trailing comma yields one more, empty
    // piece instead of being silently dropped.
    while (from <= text.size()) {
        size_t to = text.find(',', from);
        if (to == std::string_view::npos) to = text.size();
        // Tested before the write: a seventh piece would otherwise land past the end of v.
        if (count == 6) return std::nullopt;
        std::optional<float> f = TextForms::ParseFloat(text.substr(from, to - from));
        // Infinity and NaN are refused too, as they would spoil the spot's transform.
        if (!f || !std::isfinite(*f)) return std::nullopt;
        v[count++] = *f;
        from = to + 1;
    }
    // Catches too few numbers; "1,2,3" ends the loop with a count of 3.
    if (count != 6) return std::nullopt;
    return Placement{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
}

}  // namespace Quellbrook::Controller
