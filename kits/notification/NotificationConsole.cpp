/*
 * Turns entries of structures into timed notifications on the service attached to the same object.
 * The automatic pass and the on-demand calls both end in Schedule, which picks a text, works out
 * the delivery time and hands over to SendNotification. The vectors for times, intervals and
 * channels run parallel to structures, sharing its index, and are filled by OnStart, so nothing
 * can be scheduled before that. The focus and pause handlers leave the service's notifications
 * alone until it reports itself initialized.
 */
#include "kits/notification/NotificationConsole.h"

#include "kits/common/CollectionAlgorithms.h"
#include "kits/notification/NotificationUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Velmo::Common::LocalNotification {

PLATFORM_REGISTER_TYPE(NotificationConsole, "Velmo.Common.LocalNotification.NotificationConsole")

using Platform::NotificationService;
using Platform::PendingNotification;

// Returns null when the object has no service, and the lookup is then repeated on the next call.
// OnEnable and OnDisable accept that null; code that cannot go on without a service uses
// Service(), which raises instead.
NotificationService* NotificationConsole::Manager() {
    if (!_manager.IsAlive()) _manager = Platform::Ref<NotificationService>(GetComponent<NotificationService>());
    return _manager.Get();
}

NotificationService& NotificationConsole::Service() {
    NotificationService* service = Manager();
    if (service == nullptr) throw Platform::NullReferenceError("no notification service on this object");
    return *service;
}

void NotificationConsole::OnStart() {
    // Emptied first so that a repeated start does not append a second set of channels and break
    // the index match with structures.
    _channels.clear();
    // Sized once, here: an entry added to structures later has no slot, and Schedule raises for it
    // until OnStart runs again.
    _dateTimes.assign(structures.size(), Platform::DateTime());
    _timeSpans.assign(structures.size(), Platform::TimeSpan());
    for (const auto& s : structures) {
        if (s.type == TypeNoti::Repeat) {
            _channels.push_back({s.chanel, "Nova", "Daily Newsletter"});
        } else {
            _channels.push_back({s.chanel, "Cygnus", "Newsletter Announcement"});
        }
    }
    NotificationService& service = Service();
    // Initialization comes first, since the other handlers treat an uninitialized service as one
    // with nothing to cancel. The two calls after it drop whatever an earlier run left behind.
    service.Initialize(_channels);
    service.CancelAllNotifications();
    service.DismissAllNotifications();
}

void NotificationConsole::OnEnable() {
    if (NotificationService* service = Manager()) {
        service->Delivered.Add(Platform::Action<const PendingNotification&>::Bind(this, &NotificationConsole::OnDelivered));
        service->Expired.Add(Platform::Action<const PendingNotification&>::Bind(this, &NotificationConsole::OnExpired));
    }
}

void NotificationConsole::OnDisable() {
    if (NotificationService* service = Manager()) {
        // Binds the same object and method as OnEnable did, so that the removal names the handler
        // that was added there.
        service->Delivered.Remove(Platform::Action<const PendingNotification&>::Bind(this, &NotificationConsole::OnDelivered));
        service->Expired.Remove(Platform::Action<const PendingNotification&>::Bind(this, &NotificationConsole::OnExpired));
    }
}

void NotificationConsole::OnFocus(bool focused) {
    if (!focused) {
        // Losing focus and being paused can both happen on one trip to the background. Each runs
        // the full job, and because the job cancels before it schedules, the second run replaces
        // the first one's notifications instead of doubling them.
        JobScheduleNotification();
        return;
    }
    NotificationService& service = Service();
    if (service.Initialized()) {
        service.CancelAllNotifications();
        service.DismissAllNotifications();
    }
    StartRoutine(UpdatePendingNotificationsNextFrame());
}

void NotificationConsole::OnPause(bool paused) {
    if (paused) {
        JobScheduleNotification();
        return;
    }
    NotificationService& service = Service();
    if (service.Initialized()) {
        service.CancelAllNotifications();
        service.DismissAllNotifications();
    }
}

void NotificationConsole::JobScheduleNotification() {
    NotificationService& service = Service();
    if (!service.Initialized()) return;
    // Must come before scheduling, or it would wipe the new entries. It also cancels what
    // UpdateDeliveryTimeBy scheduled while the game was in front.
    service.CancelAllNotifications();
    service.DismissAllNotifications();
    UpdateDeliveryTime();
    // Raised last so that notifications added by listeners come after the clearing above and stay
    // scheduled.
    onUpdateDeliveryTime.Invoke();
}

// With the default structures only "channel_repeat" is scheduled here, 1440 minutes ahead; the two
// 120-minute entries wait for UpdateDeliveryTimeBy.
void NotificationConsole::UpdateDeliveryTime() {
    for (std::size_t i = 0; i < structures.size(); ++i)
        if (structures[i].autoSchedule) Schedule(i, structures[i].minute);
}

void NotificationConsole::UpdateDeliveryTimeBy(const std::string& id, std::int32_t customTimeSchedule) {
    for (std::size_t i = 0; i < structures.size(); ++i) {
        // The first match ends the search, even when that entry is automatic and nothing gets
        // scheduled. A later entry with the same channel id can be reached only by index.
        if (structures[i].chanel == id) {
            UpdateDeliveryTimeBy(static_cast<std::int32_t>(i), customTimeSchedule);
            return;
        }
    }
    Platform::Log::Warning("id: " + id + " not exist! please check again!");
}

void NotificationConsole::UpdateDeliveryTimeBy(std::int32_t index, std::int32_t customTimeSchedule) {
    if (index < 0 || static_cast<std::size_t>(index) >= structures.size()) Detail::IndexOutOfRange();
    const auto& s = structures[static_cast<std::size_t>(index)];
    // Automatic entries belong to UpdateDeliveryTime, so a request for one is ignored without a
    // log message.
    if (s.autoSchedule) return;
    // For the default "channel_event" entry, -1 gives 120 minutes and 30 gives 30. Nothing is
    // cancelled first, unlike in the automatic pass.
    Schedule(static_cast<std::size_t>(index), customTimeSchedule == -1 ? s.minute : customTimeSchedule);
}

void NotificationConsole::Schedule(std::size_t i, std::int32_t minutes) {
    // The arrays and the channels come from the start handler.
    if (i >= _dateTimes.size() || i >= _channels.size()) throw Platform::InvalidOperationError("Must call Initialize() first.");
    const NotificationStuctureData& s = structures[i];
    NotificationData text = NotificationUtility::PickRandom(&s.datas);
    Platform::DateTime t = Platform::Clock::Now().AddMinutes(minutes);
    // Rebuilt from whole parts to drop the fraction of a second: 120 minutes after 10:15:42.7
    // becomes 12:15:42.
    Platform::DateTime delivery(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
    _dateTimes[i] = delivery;
    if (s.type == TypeNoti::Repeat) {
        // A repeating entry uses one number twice: 1440 minutes puts the first delivery a day away
        // and repeats it daily. One-time entries leave their slot at the default from OnStart and
        // pass no interval.
        _timeSpans[i] = Platform::TimeSpan::FromMinutes(minutes);
        SendNotification(text.title, text.message, delivery, std::nullopt, false, _channels[i].id, "icon_0", "icon_1",
                         _timeSpans[i]);
    } else {
        SendNotification(text.title, text.message, delivery, std::nullopt, false, _channels[i].id, "icon_0", "icon_1",
                         std::nullopt);
    }
}

void NotificationConsole::SendNotification(const std::string& title, const std::string& body,
                                           Platform::DateTime deliveryTime, std::optional<std::int32_t> badgeNumber,
                                           bool reschedule, const std::string& channelId, const std::string& smallIcon,
                                           const std::string& largeIcon, std::optional<Platform::TimeSpan> timeRepeatAt) {
    NotificationService& service = Service();
    std::optional<Platform::Notification> notification = service.CreateNotification();
    // When the service supplies no notification object the request is dropped silently, although
    // Schedule has already recorded the delivery time.
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    notification->group = channelId;
    if (timeRepeatAt) notification->repeatInterval = timeRepeatAt;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    // The notification is moved from here, so every field has to be set above this line. The
    // reschedule flag is set afterwards because it belongs to the pending entry that this call
    // returns.
    PendingNotification pending = service.ScheduleNotification(std::move(*notification));
    pending.SetReschedule(reschedule);
}

void NotificationConsole::CancelPendingNotificationItem(const PendingNotification& itemToCancel) {
    std::optional<Platform::Notification> n = itemToCancel.GetNotification();
    // Cancelling works by id, so an entry without a notification or without an id raises before
    // the service is asked for.
    if (!n || !n->id) throw Platform::InvalidOperationError("Nullable object must have a value.");
    Service().CancelNotification(*n->id);
}

void NotificationConsole::OnDelivered(const PendingNotification& deliveredNotification) {
    StartRoutine(ShowDeliveryNotificationCoroutine(deliveredNotification));
}

void NotificationConsole::OnExpired(const PendingNotification&) {}

Platform::Routine NotificationConsole::UpdatePendingNotificationsNextFrame() { co_await Platform::NextFrame(); }

// Takes the notification by value: the routine outlives the call that started it, and a reference
// could dangle after the wait.
Platform::Routine NotificationConsole::ShowDeliveryNotificationCoroutine(PendingNotification) {
    co_await Platform::NextFrame();
}

void NotificationConsole::Describe(Platform::TypeBuilder<NotificationConsole>& t) {
    // Only the authored list is described; the parallel vectors are rebuilt from it in OnStart.
    t.Field("structures", &NotificationConsole::structures);
}

}  // namespace Velmo::Common::LocalNotification
