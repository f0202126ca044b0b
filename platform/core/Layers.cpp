/*
 * Holds a fixed table of layer names and translates between names, indexes and masks. LoadFrom
 * overwrites table entries from a JSON file, and the two functions ending in Of query the running
 * engine's table.
 */
#include "platform/core/Layers.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace Platform {

Layers::Layers() { names_[0] = "Default"; }

void Layers::LoadFrom(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is no error: the names already set stay in use.
    if (!in) return;
    std::stringstream buf;
    buf << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(buf.str(), nullptr, false);
    const std::string where = file.string();
    if (j.is_discarded() || !j.is_object() || !j.contains("layers"))
        throw AssetError(where + ": expected an object with a \"layers\" table");
    const auto& layers = j["layers"];
    auto set = [&](int index, const nlohmann::json& v, const std::string& path) {
        if (index < 0 || index >= Count) throw AssetError(where + ": " + path + ": layer index must be 0 to 31");
        if (!v.is_string()) throw AssetError(where + ": " + path + ": expected a layer name (string)");
        names_[static_cast<size_t>(index)] = v.get<std::string>();
    };
    if (layers.is_array()) {
        // The position is the layer index, so the first element replaces "Default"; layers past
        // the end of the array keep their names.
        for (size_t i = 0; i < layers.size(); ++i) set(static_cast<int>(i), layers[i], "layers[" + std::to_string(i) + "]");
    } else if (layers.is_object()) {
        for (auto& [k, v] : layers.items()) {
            int index = -1;
            auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), index);
            // The whole key must be a number: "8" is layer 8, while "8a" stops at the a and is
            // refused. "-1" parses, but set rejects it by range.
            if (ec != std::errc() || p != k.data() + k.size())
                throw AssetError(where + ": layers." + k + ": expected a layer index as the key");
            set(index, v, "layers." + k);
        }
    } else {
        throw AssetError(where + ": layers: expected an array or an object");
    }
}

int Layers::NameToLayer(std::string_view name) const {
    // Keeps an empty name from matching a layer whose own name is empty.
    if (name.empty()) return -1;
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < Count; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) const {
    // Reading out of range gives an empty string, whereas SetName throws.
    if (layer < 0 || layer >= Count) return {};
    return names_[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) throw ArgumentOutOfRangeError("layer");
    names_[static_cast<size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // Names on layers 0 and 3 give 1 | 8 = 9. An unknown name yields -1, which must not reach the
    // shift.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= (1u << static_cast<unsigned>(l));
    return mask;
}

int Layers::NameToLayerOf(std::string_view name) { return Engine::Require().GetLayers().NameToLayer(name); }
std::string Layers::LayerToNameOf(int layer) { return Engine::Require().GetLayers().LayerToName(layer); }

}  // namespace Platform
