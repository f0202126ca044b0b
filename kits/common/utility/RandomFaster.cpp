/*
 * Creates one generator per thread on demand, seeded by `ThreadSeed`, so threads share no
 * generator state.
 */
#include "kits/common/utility/RandomFaster.h"

#include <memory>

namespace Kestrelvane::Utility {

RandomFaster& RandomInstance::This() {
    thread_local std::unique_ptr<RandomFaster> local;
    if (!local) local = std::make_unique<RandomFaster>(Velmo::Common::Detail::ThreadSeed());
    return *local;
}

}  // namespace Kestrelvane::Utility
