#pragma once
// Moves the "bank is full" notification to the moment the piggy bank fills. The kingdom
// screen calls SendNotification when it recomputes the bank figures.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Velmo::Common::LocalNotification {
class NotificationConsole;
}

class CustomNotiTime : public Platform::Component {
public:
    static constexpr const char* kChannel = "channel_noti";

    // The scene's notification scheduler.
    Platform::Ref<Velmo::Common::LocalNotification::NotificationConsole> console;

    // Minutes = the seconds to fill (DataHander::timeFull) / 60, truncated; less than one
    // minute schedules nothing.
    void SendNotification();
    // The whole minutes SendNotification would schedule for `timeFull` seconds.
    static int MinutesFor(float timeFull);

    static void Describe(Platform::TypeBuilder<CustomNotiTime>& t);
};
