#pragma once
// The scene's local-notification scheduler. It sits beside the platform's notification
// service: on start it registers one channel per structure and clears everything; going to
// the background (focus lost or paused) schedules the automatic structures afresh; coming
// back clears every scheduled and shown notification. Other code schedules one structure on
// demand by channel id. Problems are reported in the log, not thrown, where the game calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kits/notification/NotificationStuctureData.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Delegate.h"
#include "platform/core/Routine.h"
#include "platform/notifications/NotificationService.h"

namespace Velmo::Common::LocalNotification {

class NotificationConsole : public Platform::Component {
public:
    // Authored.
    std::vector<NotificationStuctureData> structures = {
        {TypeNoti::Repeat, "channel_repeat", 1440, true, {}},
        {TypeNoti::OnceTime, "channel_event", 120, false, {}},
        {TypeNoti::OnceTime, "channel_noti", 120, false, {}},
    };

    static void Describe(Platform::TypeBuilder<NotificationConsole>& t);

    // Raised after every automatic scheduling, so others can add their own notifications.
    Platform::Event<> onUpdateDeliveryTime;

    // The service on this object, looked up again when the cached one is gone.
    Platform::NotificationService* Manager();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

    void JobScheduleNotification();
    void UpdateDeliveryTime();
    // Schedules the first structure with that channel id, `customTimeSchedule` minutes from
    // now (-1: the structure's own minutes). Automatic structures are left alone.
    void UpdateDeliveryTimeBy(const std::string& id, std::int32_t customTimeSchedule);
    void UpdateDeliveryTimeBy(std::int32_t index, std::int32_t customTimeSchedule);
    void SendNotification(const std::string& title, const std::string& body, Platform::DateTime deliveryTime,
                          std::optional<std::int32_t> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon,
                          std::optional<Platform::TimeSpan> timeRepeatAt);
    void CancelPendingNotificationItem(const Platform::PendingNotification& itemToCancel);

    void OnDelivered(const Platform::PendingNotification& deliveredNotification);
    void OnExpired(const Platform::PendingNotification& obj);
    Platform::Routine UpdatePendingNotificationsNextFrame();
    Platform::Routine ShowDeliveryNotificationCoroutine(Platform::PendingNotification deliveredNotification);

    // The last delivery time and repeat interval computed for each structure.
    const std::vector<Platform::DateTime>& DateTimes() const { return _dateTimes; }
    const std::vector<Platform::TimeSpan>& TimeSpans() const { return _timeSpans; }

private:
    Platform::NotificationService& Service();
    void Schedule(std::size_t index, std::int32_t minutes);

    std::vector<Platform::DateTime> _dateTimes;
    std::vector<Platform::TimeSpan> _timeSpans;
    std::vector<Platform::NotificationChannel> _channels;
    Platform::Ref<Platform::NotificationService> _manager;
};

}  // namespace Velmo::Common::LocalNotification
