#pragma once
// The game's dictionary lookup with a fallback.
#include <utility>

class ExtensionEx {
public:
    // The stored value, or `defaultOverride` when the key is absent.
    template <class Map>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const typename Map::key_type& key,
                                                  typename Map::mapped_type defaultOverride = {}) {
        auto it = dict.find(key);
        return it == dict.end() ? std::move(defaultOverride) : it->second;
    }
};
