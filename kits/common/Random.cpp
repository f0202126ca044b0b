/*
 * Builds each thread's generator lazily from Detail::ThreadSeed(); it is destroyed when the thread
 * ends.
 */
#include "kits/common/Random.h"

#include <memory>

namespace Velmo::Common {

Random& Rand::ThreadSafe() {
    thread_local std::unique_ptr<Random> local;
    if (!local) local = std::make_unique<Random>(Detail::ThreadSeed());
    return *local;
}

}  // namespace Velmo::Common
