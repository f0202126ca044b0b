#pragma once
// The game's twin of the common library's random source: a separate type with its own
// per-thread instance, drawing exactly as `Velmo::Common::Random` does.
#include <cstdint>

#include "kits/common/Xorshift128.h"

namespace Kestrelvane::Utility {

class RandomFaster : public Velmo::Common::Detail::Xorshift128 {
public:
    using Xorshift128::Xorshift128;
};

class RandomInstance {
public:
    // The calling thread's generator, made on its first use.
    static RandomFaster& This();
};

}  // namespace Kestrelvane::Utility
