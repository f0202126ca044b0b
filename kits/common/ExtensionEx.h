/*
 * Offers a map lookup that never inserts, and short names for vector and rectangle helpers whose
 * arithmetic lives in UtilGeometry and UtilTransforms. It keeps no state.
 */
#pragma once
// The game's dictionary lookup with a fallback, and its vector and rectangle shorthands.
#include <utility>

#include "kits/common/UtilGeometry.h"
#include "kits/common/UtilTransforms.h"

class ExtensionEx {
public:
    // The stored value, or `defaultOverride` when the key is absent.
    template <class Map>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const typename Map::key_type& key,
                                                  typename Map::mapped_type defaultOverride = {}) {
        // Only a missing key selects the fallback: a key stored with 0 returns 0 even when
        // defaultOverride is 5. The result is returned by value, so assigning to it leaves the
        // map's entry unchanged.
        auto it = dict.find(key);
        return it == dict.end() ? std::move(defaultOverride) : it->second;
    }

    static Platform::Vector3 Mult(Platform::Vector3 v, float x, float y, float z) {
        return Velmo::Common::UtilGeometry::Multiply(v, x, y, z);
    }
    static Platform::Vector3 Mult(Platform::Vector3 v, Platform::Vector3 other) {
        return Velmo::Common::UtilGeometry::Multiply(v, other);
    }
    static Platform::Rect LocalTextureRect(const Platform::Sprite& sprite) {
        return Velmo::Common::UtilTransforms::LocalTextureRect(sprite);
    }
    static Platform::Rect Grown(const Platform::Rect& r, float f) { return Velmo::Common::UtilGeometry::Grown(r, f); }
    static Platform::Rect Grown(const Platform::Rect& r, Platform::Vector2 half) {
        return Velmo::Common::UtilGeometry::Grown(r, half);
    }
};
