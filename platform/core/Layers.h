#pragma once
// The named table of 32 physics layers, authored in assets/settings/Layers.json:
//   {"layers": {"0": "Default", "8": "Water", ...}}   or   {"layers": ["Default", ...]}
#include <array>
#include <cstdint>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

class Layers {
public:
    static constexpr int Count = 32;
    Layers();
    // Reads the table; a missing file keeps the defaults, a malformed one raises AssetError.
    void LoadFrom(const std::filesystem::path& file);
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or out-of-range layer.
    std::string LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // Shortcuts on the running engine's table.
    static int NameToLayerOf(std::string_view name);
    static std::string LayerToNameOf(int layer);

private:
    std::array<std::string, Count> names_;
};

}  // namespace Platform
