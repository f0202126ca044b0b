#pragma once
// What the notification scheduler is configured with: one structure per channel, each with
// its delay, whether it repeats, whether it is scheduled on going to the background, and
// the texts one of which each notification shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace Velmo::Common::LocalNotification {

enum class TypeNoti : std::int32_t { OnceTime = 0, Repeat = 1 };

struct NotificationData {
    std::string title;
    std::string message;

    NotificationData() = default;
    NotificationData(std::string title_, std::string message_) : title(std::move(title_)), message(std::move(message_)) {}
    bool operator==(const NotificationData&) const = default;

    static void Describe(Platform::TypeBuilder<NotificationData>& t) {
        t.Field("title", &NotificationData::title).Field("message", &NotificationData::message);
    }
};

struct NotificationStuctureData {
    TypeNoti type = TypeNoti::OnceTime;
    std::string chanel;   // the channel id, also the notification's group
    std::int32_t minute = 1;  // delay from now and, when repeating, the interval
    bool autoSchedule = false;
    std::vector<NotificationData> datas;

    static void Describe(Platform::TypeBuilder<NotificationStuctureData>& t) {
        t.Field("type", &NotificationStuctureData::type)
            .Field("chanel", &NotificationStuctureData::chanel)
            .Field("minute", &NotificationStuctureData::minute)
            .Field("autoSchedule", &NotificationStuctureData::autoSchedule)
            .Field("datas", &NotificationStuctureData::datas);
    }
};

}  // namespace Velmo::Common::LocalNotification
