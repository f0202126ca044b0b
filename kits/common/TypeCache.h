#pragma once
// Per-type caches set once on first use: the type object of T and its hash.
#include <cstdint>
#include <functional>
#include <typeindex>

namespace Velmo::Common {

template <class T>
class TypeCache {
public:
    static inline const std::type_index Type{typeid(T)};
};

template <class T>
class TypeHash {
public:
    static inline const std::int32_t Hash = static_cast<std::int32_t>(std::hash<std::type_index>{}(std::type_index(typeid(T))));
};

}  // namespace Velmo::Common
