/*
 * Holds, for each of 32 layers, a bit mask of the layers it collides with; at first all collide.
 * Set changes one pair, while LoadFrom replaces the whole table from a JSON file. Both write a
 * pair from its two sides, so bit b of row a matches bit a of row b.
 */
#include "platform/physics/CollisionMatrix.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Layers.h"

namespace Platform {

CollisionMatrix::CollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

void CollisionMatrix::Set(int layerA, int layerB, bool collide) {
    // Both layers are checked before any write, keeping the shifts and indexes below in range.
    if (layerA < 0 || layerA > 31) throw ArgumentOutOfRangeError("layerA");
    if (layerB < 0 || layerB > 31) throw ArgumentOutOfRangeError("layerB");
    const std::uint32_t bitA = 1u << static_cast<unsigned>(layerA);
    const std::uint32_t bitB = 1u << static_cast<unsigned>(layerB);
    auto& ra = rows_[static_cast<size_t>(layerA)];
    auto& rb = rows_[static_cast<size_t>(layerB)];
    // Set(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5. With equal layers both references
    // name the same row, and the second write repeats the first.
    if (collide) {
        ra |= bitB;
        rb |= bitA;
    } else {
        ra &= ~bitB;
        rb &= ~bitA;
    }
}

std::uint32_t CollisionMatrix::Row(int layer) const {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer");
    return rows_[static_cast<size_t>(layer)];
}

void CollisionMatrix::LoadFrom(const std::filesystem::path& file, const Layers& layers) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves the table as it was, as does one without the section.
    if (!in) return;
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string where = file.string();
    // The last argument turns parse exceptions off, so bad JSON comes back discarded and is
    // reported with the file's name.
    nlohmann::json j = nlohmann::json::parse(buf.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw AssetError(where + ": expected a JSON object");
    if (!j.contains("collisionMatrix")) return;
    const auto& table = j["collisionMatrix"];
    if (!table.is_object())
        throw AssetError(where + ": collisionMatrix: expected {\"<layer>\": [\"<layer it collides with>\", ...]}");
    std::array<std::uint32_t, 32> listed;
    // Layers the file does not list keep every bit. Rows are gathered here first, so an error
    // midway leaves rows_ untouched.
    listed.fill(0xFFFFFFFFu);
    for (auto& [name, row] : table.items()) {
        const std::string path = where + ": collisionMatrix." + name;
        int layer = layers.NameToLayer(name);
        if (layer < 0) throw AssetError(path + ": expected a layer name of \"layers\"");
        if (!row.is_array()) throw AssetError(path + ": expected an array of layer names");
        // An empty array keeps this at 0: the layer collides with nothing.
        std::uint32_t mask = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (!row[i].is_string()) throw AssetError(itemPath + ": expected a layer name");
            int other = layers.NameToLayer(row[i].get<std::string>());
            if (other < 0) throw AssetError(itemPath + ": expected a layer name of \"layers\", not \"" + row[i].get<std::string>() + "\"");
            mask |= 1u << static_cast<unsigned>(other);
        }
        listed[static_cast<size_t>(layer)] = mask;
    }
    // A pair collides only if both rows allow it. If layer 8 lists just 9 and layer 9 is unlisted,
    // they collide; 8 and an unlisted 10 do not.
    for (unsigned a = 0; a < 32; ++a) {
        std::uint32_t row = 0;
        for (unsigned b = 0; b < 32; ++b)
            if (((listed[a] >> b) & 1u) && ((listed[b] >> a) & 1u)) row |= 1u << b;
        rows_[a] = row;
    }
}

}  // namespace Platform
