#pragma once
// Which physics layers collide with which: a symmetric 32 x 32 table, authored beside the
// layer names in settings/Layers.json:
//   {"layers": {...},
//    "collisionMatrix": {"Water": ["Default", "Water"], "UI": []}}
// Each listed layer names the layers it collides with; a layer that is not listed collides
// with every layer. Two layers collide only when neither row excludes the other, so the
// table is symmetric whatever the rows say.
#include <array>
#include <cstdint>
#include <filesystem>

namespace Platform {

class Layers;

class CollisionMatrix {
public:
    CollisionMatrix();
    // Reads "collisionMatrix" of the file; no file or no table keeps every pair colliding.
    // A malformed table or an unknown layer name raises AssetError naming the file and the row.
    void LoadFrom(const std::filesystem::path& file, const Layers& layers);

    bool ShouldCollide(int layerA, int layerB) const {
        return (rows_[static_cast<unsigned>(layerA) & 31u] >> (static_cast<unsigned>(layerB) & 31u)) & 1u;
    }
    // Sets both (a, b) and (b, a); out-of-range layers raise ArgumentOutOfRangeError.
    void Set(int layerA, int layerB, bool collide);
    // The layers that `layer` collides with, as a mask.
    std::uint32_t Row(int layer) const;

private:
    std::array<std::uint32_t, 32> rows_{};
};

}  // namespace Platform
