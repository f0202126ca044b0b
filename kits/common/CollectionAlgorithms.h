#pragma once
// The collection algorithms that the common library's `Util` and the game's twin share,
// written once over the generator each of them draws from.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"

namespace Velmo::Common::Detail {

// The class library's index error: reading outside a list or an array.
[[noreturn]] inline void IndexOutOfRange() { throw std::out_of_range("Index was outside the bounds of the array."); }

template <class T>
T& At(std::span<T> s, std::int64_t i) {
    if (i < 0 || static_cast<std::uint64_t>(i) >= s.size()) IndexOutOfRange();
    return s[static_cast<std::size_t>(i)];
}

inline std::int32_t Count(std::size_t n) {
    if (n > 0x7FFFFFFFu) throw Platform::ArgumentOutOfRangeError("collection", "A collection this large cannot be indexed.");
    return static_cast<std::int32_t>(n);
}

// Fisher-Yates from the end: the last slot is filled first; c elements take c - 1 draws.
template <class T, class G>
void Shuffle(std::span<T> list, G& generator) {
    std::int32_t n = Count(list.size());
    while (n > 1) {
        std::int32_t k = generator.Next(n);
        T t = std::move(list[static_cast<std::size_t>(k)]);
        --n;
        list[static_cast<std::size_t>(k)] = std::move(list[static_cast<std::size_t>(n)]);
        list[static_cast<std::size_t>(n)] = std::move(t);
    }
}

template <class K, class V, class G>
void ShufflePairs(std::vector<K>& keys, std::vector<V>& values, G& generator) {
    std::int32_t n = Count(keys.size());
    while (n > 1) {
        std::int32_t k = generator.Next(n);
        --n;
        std::swap(keys[static_cast<std::size_t>(k)], keys[static_cast<std::size_t>(n)]);
        std::swap(values[static_cast<std::size_t>(k)], values[static_cast<std::size_t>(n)]);
    }
}

template <class T, class G>
T PickRandom(std::span<const T> collection, G& generator) {
    if (collection.empty()) return T{};
    return collection[static_cast<std::size_t>(generator.Next(0, Count(collection.size())))];
}

template <class T, class G>
std::pair<T, std::int32_t> PickRandomWithIndex(std::span<const T> collection, G& generator) {
    // Draws even for an empty collection, so the generator advances either way.
    std::int32_t i = generator.Next(0, Count(collection.size()));
    if (collection.empty()) return {T{}, -1};
    return {collection[static_cast<std::size_t>(i)], i};
}

template <class T, class G>
std::pair<T, std::int32_t> PopRandomWithIndex(std::vector<T>& collection, G& generator) {
    if (collection.empty()) return {T{}, 0};
    std::int32_t i = generator.Next(0, Count(collection.size()));
    T item = std::move(collection[static_cast<std::size_t>(i)]);
    collection.erase(collection.begin() + i);
    return {std::move(item), i};
}

template <class T>
std::vector<T> Sub(std::span<const T> source, std::int32_t start, std::int32_t count) {
    if (count < 0) throw Platform::ArgumentOutOfRangeError("count", "Non-negative number required.");
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) out.push_back(At(source, static_cast<std::int64_t>(start) + i));
    return out;
}

// Adding a key twice fails as a dictionary's own add does.
template <class Map, class K, class V>
void AddNew(Map& dictionary, K&& key, V&& value) {
    if (!dictionary.emplace(std::forward<K>(key), std::forward<V>(value)).second)
        throw Platform::ArgumentError("An item with the same key has already been added.");
}

}  // namespace Velmo::Common::Detail
