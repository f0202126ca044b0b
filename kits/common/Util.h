#pragma once
// The common library's static helpers: shuffling, picking and popping at random, dictionary
// building and guarded insertion, sub-arrays, random ranges, destroying and copying scene
// objects, and measuring their bounds. A list is a std::vector, an array a std::span; forms that take a pointer
// accept an absent collection and reject it with the argument error naming it.
#include <cstdint>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"
#include "kits/common/Random.h"
#include "kits/common/SceneBounds.h"
#include "kits/common/UtilGeometry.h"
#include "kits/common/UtilMaths.h"
#include "kits/common/UtilTransforms.h"
#include "platform/core/Bounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Velmo::Common {

template <class M>
concept Dictionary = requires {
    typename M::key_type;
    typename M::mapped_type;
};

// The scalar maths, geometry and transform helpers live in their own files and come in as bases.
class Util : public UtilMaths, public UtilGeometry, public UtilTransforms {
public:
    using UtilGeometry::GetCorners;
    using UtilTransforms::GetCorners;

    // Shuffling, in place for lists and arrays (the level order is shuffled so).
    template <class T>
    static void Shuffle(std::vector<T>& source) {
        Detail::Shuffle(std::span<T>(source), Rand::ThreadSafe());
    }
    template <class T>
    static void Shuffle(std::span<T> source) {
        Detail::Shuffle(source, Rand::ThreadSafe());
    }
    // A new dictionary holding the same pairs, filled in shuffled order; the source is untouched.
    template <Dictionary Map>
    static Map Shuffle(const Map& source) {
        std::vector<typename Map::key_type> keys;
        std::vector<typename Map::mapped_type> values;
        keys.reserve(source.size());
        values.reserve(source.size());
        for (const auto& [k, v] : source) {
            keys.push_back(k);
            values.push_back(v);
        }
        Detail::ShufflePairs(keys, values, Rand::ThreadSafe());
        return MakeDictionary<Map>(std::span<const typename Map::key_type>(keys),
                                   std::span<const typename Map::mapped_type>(values));
    }

    // An element drawn uniformly, or the type's default value when there is none.
    template <class T>
    static T PickRandom(const std::vector<T>& collection) {
        return Detail::PickRandom(std::span<const T>(collection), Rand::ThreadSafe());
    }
    template <class T>
    static T PickRandom(std::span<const T> collection) {
        return Detail::PickRandom(collection, Rand::ThreadSafe());
    }
    template <class T>
    static T PickRandom(const std::vector<T>* collection) {
        return PickRandom(Require(collection, "collection"));
    }

    // (element, index); (default, -1) when empty, which still draws.
    template <class T>
    static std::pair<T, std::int32_t> PickRandomWithIndex(const std::vector<T>& collection) {
        return Detail::PickRandomWithIndex(std::span<const T>(collection), Rand::ThreadSafe());
    }
    template <class T>
    static std::pair<T, std::int32_t> PickRandomWithIndex(std::span<const T> collection) {
        return Detail::PickRandomWithIndex(collection, Rand::ThreadSafe());
    }
    template <class T>
    static std::pair<T, std::int32_t> PickRandomWithIndex(const std::vector<T>* collection) {
        return PickRandomWithIndex(Require(collection, "collection"));
    }

    // Removes and returns an element drawn uniformly; default (and index 0) when empty, without drawing.
    template <class T>
    static T PopRandom(std::vector<T>& collection) {
        return Detail::PopRandomWithIndex(collection, Rand::ThreadSafe()).first;
    }
    template <class T>
    static T PopRandom(std::vector<T>* collection) {
        return PopRandom(Require(collection, "collection"));
    }
    template <class T>
    static std::pair<T, std::int32_t> PopRandomWithIndex(std::vector<T>& collection) {
        return Detail::PopRandomWithIndex(collection, Rand::ThreadSafe());
    }
    template <class T>
    static std::pair<T, std::int32_t> PopRandomWithIndex(std::vector<T>* collection) {
        return PopRandomWithIndex(Require(collection, "collection"));
    }

    // `count` elements from source[start] on; a range outside the source is an index error.
    template <class T>
    static std::vector<T> Sub(std::span<const T> source, std::int32_t start, std::int32_t count) {
        return Detail::Sub(source, start, count);
    }
    template <class T>
    static std::vector<T> Sub(const std::vector<T>& source, std::int32_t start, std::int32_t count) {
        return Detail::Sub(std::span<const T>(source), start, count);
    }

    // Adds only when the key is absent; true when it added.
    template <Dictionary Map, class K, class V>
    static bool Add(Map& dictionary, K&& key, V&& value) {
        if (dictionary.find(key) != dictionary.end()) return false;
        dictionary.emplace(std::forward<K>(key), std::forward<V>(value));
        return true;
    }
    template <Dictionary Map, class K, class V>
    static bool Add(Map* dictionary, K&& key, V&& value) {
        return Add(Require(dictionary, "dictionary"), std::forward<K>(key), std::forward<V>(value));
    }

    // keys[i] paired with values[i]; the two must be equally long.
    template <class Map, class K, class V>
    static Map MakeDictionary(std::span<const K> keys, std::span<const V> values) {
        if (keys.size() != values.size()) throw Platform::ArgumentError("Size keys and size values diffirent!");
        Map out;
        for (std::size_t i = 0; i < keys.size(); ++i) Detail::AddNew(out, keys[i], values[i]);
        return out;
    }
    template <class K, class V>
    static std::unordered_map<K, V> MakeDictionary(const std::vector<K>& keys, const std::vector<V>& values) {
        return MakeDictionary<std::unordered_map<K, V>>(std::span<const K>(keys), std::span<const V>(values));
    }
    template <class K, class V>
    static std::unordered_map<K, V> MakeDictionary(std::span<const K> keys, std::span<const V> values) {
        return MakeDictionary<std::unordered_map<K, V>>(keys, values);
    }
    template <class K, class V>
    static std::unordered_map<K, V> MakeDictionary(const std::vector<K>* keys, const std::vector<V>* values) {
        const auto& k = Require(keys, "keys");
        return MakeDictionary(k, Require(values, "values"));
    }

    // The stored value, or `defaultOverride` when the key is absent.
    template <Dictionary Map>
    static typename Map::mapped_type GetOrDefault(const Map& dictionary, const typename Map::key_type& key,
                                                  typename Map::mapped_type defaultOverride = {}) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::move(defaultOverride) : it->second;
    }

    // lowerBound + (upperBound - lowerBound) x d, d a [0, 1) draw; the bounds' order is not checked.
    static double Next(Random& rand, double lowerBound, double upperBound);
    // The difference is taken in single precision, the rest in double, rounded at the end.
    static float Next(Random& rand, float lowerBound, float upperBound);

    // Destroys a live object at the end of the frame; an absent or destroyed one is left
    // alone. Returns null so the caller can clear the field that held it.
    template <class T>
    static std::nullptr_t Destroy(const Platform::Ref<T>& o) {
        Platform::Destroy(o);
        return nullptr;
    }
    template <class T>
        requires std::is_base_of_v<Platform::Object, T>
    static std::nullptr_t Destroy(T* o) {
        if (Platform::IsAlive(o)) Platform::Destroy(o);
        return nullptr;
    }

    // A copy of the template component's object under `parent`, keeping the template's local
    // pose, now relative to the parent. `connectPrefab` only matters to authoring tools.
    template <class T>
    static T* Instantiate(const T& templateComponent, Platform::Transform* parent, bool connectPrefab = false) {
        return Platform::Instantiate(templateComponent, parent);
    }

    // Combined world bounds of the T components under `go` (inactive and disabled ones only
    // with includeInactive); without a getter a component's 3D collider, 2D collider or
    // renderer bounds are used. A first box with no size is replaced by the next.
    template <class T>
    static Platform::Bounds GetBounds(const Platform::SceneObject& go, bool includeInactive,
                                      const BoundsGetter<T>& getBounds = nullptr) {
        return Detail::GetBounds<T>(go, includeInactive, getBounds);
    }
    static Platform::Bounds GetRendererBounds(const Platform::SceneObject& go, bool includeInactive);

private:
    template <class C>
    static C& Require(C* collection, const char* name) {
        if (collection == nullptr) throw Platform::ArgumentNullError(name);
        return *collection;
    }
};

}  // namespace Velmo::Common
