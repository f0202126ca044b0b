#pragma once
#include <vector>

#include "kits/notification/NotificationStuctureData.h"

namespace Velmo::Common::LocalNotification {

class NotificationUtility {
public:
    // One text drawn uniformly; an empty one when there are none; an absent array is an
    // argument-null error naming "collection".
    static NotificationData PickRandom(const std::vector<NotificationData>* collection);
};

}  // namespace Velmo::Common::LocalNotification
