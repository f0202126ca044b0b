/*
 * Draws one notification from a list by indexing it with a random number, once an absent or empty
 * list has been dealt with.
 */
#include "kits/notification/NotificationUtility.h"

#include "kits/common/Random.h"
#include "platform/core/Errors.h"

namespace Velmo::Common::LocalNotification {

NotificationData NotificationUtility::PickRandom(const std::vector<NotificationData>* collection) {
    if (collection == nullptr) throw Platform::ArgumentNullError("collection");
    // This must come before the draw, since a count of 0 leaves no valid index.
    if (collection->empty()) return NotificationData{};
    // The kit's seedable per-thread generator, so that tests repeat.
    auto count = static_cast<std::int32_t>(collection->size());
    return (*collection)[static_cast<std::size_t>(Rand::ThreadSafe().Next(0, count))];
}

}  // namespace Velmo::Common::LocalNotification
