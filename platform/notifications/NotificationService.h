#pragma once
// The device's local notifications, as a stand-in that never reaches a real notification
// system: channels, notifications scheduled for a time (optionally repeating), cancelling,
// dismissing shown ones and listing what is scheduled. Everything is kept in
// <data folder>/notifications.json, rewritten after every change, so it survives a restart
// and can be read by a person.
//
// While initialised, a scheduled notification whose time has come is delivered during the
// service's update: it raises Delivered and moves to the shown list; a repeating one stays
// scheduled for its next time. A one-time notification whose time passed while the program
// was not running is found when the file is read: it moves to the shown list and raises
// Expired on initialisation.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"

namespace Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::optional<int> id;  // given by the service when scheduled
    std::string title;
    std::string body;
    std::string group;
    std::optional<DateTime> deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    std::optional<TimeSpan> repeatInterval;
    bool reschedule = false;  // scheduled again after a device restart
    bool operator==(const Notification&) const = default;
};

class NotificationService;

// A scheduled notification, seen through its service by id. It never keeps the service alive.
class PendingNotification {
public:
    PendingNotification() = default;
    PendingNotification(Ref<NotificationService> service, int id) : service_(std::move(service)), id_(id) {}

    int Id() const { return id_; }
    // The notification as it is now (scheduled or shown); nullopt once it is gone.
    std::optional<Notification> GetNotification() const;
    bool Reschedule() const;
    // Kept with the notification; NullReferenceError when it is gone.
    void SetReschedule(bool reschedule);

private:
    Ref<NotificationService> service_;
    int id_ = 0;
};

class NotificationService : public Component {
public:
    static constexpr const char* FileName = "notifications.json";

    // Registers (or updates, by id) each channel and marks the service initialised.
    void Initialize(std::span<const NotificationChannel> channels);
    bool Initialized() const { return initialized_; }

    // A blank notification to fill in; InvalidOperationError before Initialize().
    std::optional<Notification> CreateNotification();
    // Schedules for the notification's delivery time (now when it has none) and gives it an id.
    PendingNotification ScheduleNotification(Notification notification);
    void CancelNotification(int id);
    void CancelAllNotifications();
    // Removes shown notifications from the device's list.
    void DismissNotification(int id);
    void DismissAllNotifications();

    std::vector<Notification> ScheduledNotifications();
    std::vector<Notification> ShownNotifications();
    std::vector<NotificationChannel> Channels();

    Event<const PendingNotification&> Delivered;
    Event<const PendingNotification&> Expired;

    // Where the record is kept: <data folder>/notifications.json.
    static std::filesystem::path File();

    void OnUpdate() override;

private:
    friend class PendingNotification;
    void Load();
    void Save() const;
    Notification* Find(int id);
    void RequireInitialized() const;

    bool loaded_ = false;
    bool initialized_ = false;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    std::vector<Notification> shown_;
    std::vector<int> expiredOnLoad_;
};

}  // namespace Platform
