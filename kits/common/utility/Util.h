/*
 * Offers random picking, map building, membership and extreme-element helpers over lists, spans
 * and maps. Most work is handed to the shared algorithms, with the calling thread's generator
 * passed in where chance is needed. Overloads taking a pointer turn null into an argument error
 * through `Require` and then run the same code as the reference forms. Largest and smallest
 * searches share one routine each for indices and for items, steered by a sign.
 */
#pragma once
// The game's twin of the common library's collection helpers. It draws from its own
// per-thread generator and raises absent-argument errors with an empty message; it adds
// membership, emptiness and largest/smallest element helpers.
#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"
#include "kits/common/utility/Error.h"
#include "kits/common/utility/RandomFaster.h"
#include "kits/common/utility/UtilFiles.h"
#include "kits/common/utility/UtilLayout.h"
#include "kits/common/utility/UtilMaths.h"
#include "platform/core/Errors.h"

namespace Kestrelvane::Utility {

// The maths, rectangle, vector, layout and file helpers come in from their own files as bases.
class Util : public UtilMaths, public UtilFiles, public UtilLayout {
public:
    template <class T>
    static void Shuffle(std::vector<T>& source) {
        Velmo::Common::Detail::Shuffle(std::span<T>(source), RandomInstance::This());
    }
    template <class T>
    static void Shuffle(std::span<T> source) {
        Velmo::Common::Detail::Shuffle(source, RandomInstance::This());
    }
    // The `mapped_type` requirement keeps lists from being taken for maps.
    template <class Map>
        requires requires { typename Map::mapped_type; }
    // Leaves `source` alone and returns a new map. Keys and values are copied into two lists of
    // equal length, which are shuffled in one call and joined again by position.
    static Map Shuffle(const Map& source) {
        std::vector<typename Map::key_type> keys;
        std::vector<typename Map::mapped_type> values;
        for (const auto& [k, v] : source) {
            keys.push_back(k);
            values.push_back(v);
        }
        Velmo::Common::Detail::ShufflePairs(keys, values, RandomInstance::This());
        return MakeDictionary<Map>(std::span<const typename Map::key_type>(keys),
                                   std::span<const typename Map::mapped_type>(values));
    }

    template <class T>
    static T PickRandom(const std::vector<T>& collection) {
        return Velmo::Common::Detail::PickRandom(std::span<const T>(collection), RandomInstance::This());
    }
    template <class T>
    static T PickRandom(std::span<const T> collection) {
        return Velmo::Common::Detail::PickRandom(collection, RandomInstance::This());
    }
    // Null raises the argument error naming "collection" before any random number is drawn.
    template <class T>
    static T PickRandom(const std::vector<T>* collection) {
        return PickRandom(Require(collection, "collection"));
    }

    template <class T>
    static T PopRandom(std::vector<T>& collection) {
        // The shared routine returns a pair; only its first half, the value, is passed on.
        return Velmo::Common::Detail::PopRandomWithIndex(collection, RandomInstance::This()).first;
    }
    template <class T>
    static T PopRandom(std::vector<T>* collection) {
        return PopRandom(Require(collection, "collection"));
    }

    template <class T>
    static std::vector<T> Sub(std::span<const T> source, std::int32_t start, std::int32_t count) {
        return Velmo::Common::Detail::Sub(source, start, count);
    }
    template <class T>
    static std::vector<T> Sub(const std::vector<T>& source, std::int32_t start, std::int32_t count) {
        return Velmo::Common::Detail::Sub(std::span<const T>(source), start, count);
    }

    // Never overwrites: adding key 1 with "b" to a map holding 1 -> "a" returns false and keeps
    // "a".
    template <class Map, class K, class V>
        requires requires { typename Map::mapped_type; }
    static bool Add(Map* dictionary, K&& key, V&& value) {
        Map& d = Require(dictionary, "dictionary");
        // The lookup comes before the forwarding, so a refused key or value has not been moved
        // from and the caller can still use it.
        if (d.find(key) != d.end()) return false;
        d.emplace(std::forward<K>(key), std::forward<V>(value));
        return true;
    }
    template <class Map, class K, class V>
        requires requires { typename Map::mapped_type; }
    static bool Add(Map& dictionary, K&& key, V&& value) {
        return Add(&dictionary, std::forward<K>(key), std::forward<V>(value));
    }
    // Appends only when the value is not in the list yet.
    template <class T>
    static bool Add(std::vector<T>* collection, const T& value) {
        auto& list = Require(collection, "collection");
        // This is a linear scan, so filling a long list through `Add` costs quadratic time.
        if (Exists(list, value)) return false;
        list.push_back(value);
        return true;
    }
    template <class T>
    static bool Add(std::vector<T>& collection, const T& value) {
        return Add(&collection, value);
    }

    template <class Map, class K, class V>
    static Map MakeDictionary(std::span<const K> keys, std::span<const V> values) {
        // Checked before anything is built, since the loop reads both spans by the index of the
        // first.
        if (keys.size() != values.size()) throw Platform::ArgumentError("Size keys and size values diffirent!");
        Map out;
        // Entry i joins `keys[i]` with `values[i]`; a repeated key is left to `AddNew` to handle.
        for (std::size_t i = 0; i < keys.size(); ++i) Velmo::Common::Detail::AddNew(out, keys[i], values[i]);
        return out;
    }
    template <class K, class V>
    static std::unordered_map<K, V> MakeDictionary(const std::vector<K>& keys, const std::vector<V>& values) {
        // Naming the map type explicitly selects the span overload above.
        return MakeDictionary<std::unordered_map<K, V>>(std::span<const K>(keys), std::span<const V>(values));
    }
    template <class K, class V>
    static std::unordered_map<K, V> MakeDictionary(const std::vector<K>* keys, const std::vector<V>* values) {
        // Keys are checked first, so when both pointers are null the error names "keys".
        const auto& k = Require(keys, "keys");
        return MakeDictionary(k, Require(values, "values"));
    }

    template <class T>
    static bool Equals(const T& x, const T& y) {
        return x == y;
    }
    // Negative, zero or positive.
    template <class T>
    static int Compare(const T& x, const T& y) {
        // Needs only `<` from the type. Values that are unordered both ways, such as a
        // floating-point NaN against a number, compare as 0 and so count as ties.
        if (x < y) return -1;
        if (y < x) return 1;
        return 0;
    }
    template <class T>
    static bool Exists(const std::vector<T>& collection, const T& value) {
        return std::find(collection.begin(), collection.end(), value) != collection.end();
    }
    template <class T>
    static bool Exists(std::span<const T> collection, const T& value) {
        for (const T& e : collection)
            if (Equals(e, value)) return true;
        return false;
    }
    // A pointer may be absent; any counted collection qualifies.
    template <class C>
    static bool IsNullOrEmpty(const C& collection) {
        // Decided at compile time, so `->` is not compiled for plain collections, nor `.` for
        // pointers. In the pointer branch the null test must come before `size()`.
        if constexpr (std::is_pointer_v<C>) {
            return collection == nullptr || collection->size() == 0;
        } else {
            return collection.size() == 0;
        }
    }

    // (index, element) of the largest element; ties keep the earliest.
    template <class T>
    static std::pair<std::int32_t, T> MaxIndex(const std::vector<T>* collection) {
        return Extreme(Require(collection, "collection"), 1);
    }
    template <class T>
    static std::pair<std::int32_t, T> MaxIndex(const std::vector<T>& collection) {
        return Extreme(collection, 1);
    }
    template <class T>
    static std::pair<std::int32_t, T> MinIndex(const std::vector<T>* collection) {
        return Extreme(Require(collection, "collection"), -1);
    }
    template <class T>
    static std::pair<std::int32_t, T> MinIndex(const std::vector<T>& collection) {
        return Extreme(collection, -1);
    }

    // The element whose selected key is largest (smallest); ties keep the earliest.
    template <class T, class F>
    static T MaxItem(const std::vector<T>* collection, F selector) {
        return ExtremeItem(Require(collection, "collection"), selector, 1);
    }
    template <class T, class F>
    static T MaxItem(const std::vector<T>& collection, F selector) {
        return ExtremeItem(collection, selector, 1);
    }
    template <class T, class F>
    static T MinItem(const std::vector<T>* collection, F selector) {
        return ExtremeItem(Require(collection, "collection"), selector, -1);
    }
    template <class T, class F>
    static T MinItem(const std::vector<T>& collection, F selector) {
        return ExtremeItem(collection, selector, -1);
    }

    // These draw from the generator passed in, not the thread's own, so a caller with a freshly
    // seeded one gets a repeatable sequence.
    static double NextDouble(RandomFaster& randomFaster, double min, double max);
    static float NextDouble(RandomFaster& randomFaster, float min, float max);

private:
    // Returns the caller's own object, not a copy, so `Add` and `PopRandom` work on the original.
    // `C` may be a const type, which keeps read-only collections read-only.
    template <class C>
    static C& Require(C* collection, const char* name) {
        if (collection == nullptr) throw Error::ArgumentNull(name, "");
        return *collection;
    }
    // A `sign` of 1 looks for the largest element and -1 for the smallest. For {3, 7, 7} the
    // result is (1, 7) with 1 and (0, 3) with -1: the strict test lets an equal element later in
    // the list change nothing.
    template <class T>
    static std::pair<std::int32_t, T> Extreme(const std::vector<T>& c, int sign) {
        // An empty list is an index error here, whereas `ExtremeItem` raises an invalid-operation
        // error.
        if (c.empty()) Velmo::Common::Detail::IndexOutOfRange();
        std::int32_t index = 0;
        for (std::size_t i = 1; i < c.size(); ++i)
            if (Compare(c[static_cast<std::size_t>(index)], c[i]) * sign < 0) index = static_cast<std::int32_t>(i);
        return {index, c[static_cast<std::size_t>(index)]};
    }
    // Calls the selector once per element, in list order, and keeps the best key so far instead of
    // computing it again. For "aa", "bbb", "cc" keyed by length, sign 1 returns "bbb" and sign -1
    // returns "aa", which came before the equally short "cc".
    template <class T, class F>
    static T ExtremeItem(const std::vector<T>& c, F& selector, int sign) {
        if (c.empty()) throw Platform::InvalidOperationError("Sequence is empty.");
        std::size_t best = 0;
        auto bestKey = selector(c[0]);
        for (std::size_t i = 1; i < c.size(); ++i) {
            auto key = selector(c[i]);
            // The candidate is the first operand here, the reverse of `Extreme`, so the test is `>
            // 0` instead of `< 0`.
            if (Compare(key, bestKey) * sign > 0) {
                best = i;
                // Moving is fine because `key` is not read again in this pass.
                bestKey = std::move(key);
            }
        }
        // The caller receives a copy of the element, not its key.
        return c[best];
    }
};

}  // namespace Kestrelvane::Utility
