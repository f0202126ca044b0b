#pragma once
// The common library's own random source and its per-thread holder. The same seed gives
// the same sequence on every machine; each thread draws from its own generator, so no
// locking is needed.
#include <cstdint>

#include "kits/common/Xorshift128.h"

namespace Velmo::Common {

class Random : public Detail::Xorshift128 {
public:
    using Xorshift128::Xorshift128;
};

class Rand {
public:
    // The calling thread's generator, made on its first use. Tests reseed it with
    // ThreadSafe().Reinitialise(seed).
    static Random& ThreadSafe();
};

}  // namespace Velmo::Common
