/*
 * Turns the seconds until the bank is full into whole minutes and hands them to the notification
 * scheduler for one channel.
 */
#include "game/services/CustomNotiTime.h"

#include <cmath>
#include <limits>

#include "game/flow/DataHander.h"
#include "kits/notification/NotificationConsole.h"
#include "platform/core/Log.h"

void CustomNotiTime::Describe(Platform::TypeBuilder<CustomNotiTime>& t) { t.Field("console", &CustomNotiTime::console); }

int CustomNotiTime::MinutesFor(float timeFull) {
    // The division is done in double, which holds the int limit below exactly, as float cannot.
    // 150 seconds give 2.5, cut to 2.
    double minutes = std::trunc(static_cast<double>(timeFull) / 60.0);
    // A bank that never fills (or a broken figure) schedules nothing rather than overflowing.
    if (!std::isfinite(minutes) || minutes < 0.0) return 0;
    // Casting a double beyond int's range is undefined, so a huge finite figure is capped before
    // the cast.
    if (minutes > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(minutes);
}

void CustomNotiTime::SendNotification() {
    int minutes = MinutesFor(Quellbrook::Data::DataHander::timeFull);
    if (minutes < 1) return;
    auto* c = console.Get();
    if (c == nullptr) {
        Platform::Log::Warning("CustomNotiTime: no notification scheduler is set; the bank-full notice is not moved");
        return;
    }
    c->UpdateDeliveryTimeBy(kChannel, minutes);
}

PLATFORM_REGISTER_TYPE(CustomNotiTime, "CustomNotiTime")
