/*
 * Keeps two lists, scheduled and shown, and mirrors them to a JSON file. Calls that read or change
 * the lists go through Load, which reads the file only once, and a change is followed by Save,
 * which writes the whole record anew. OnUpdate moves due notifications from scheduled to shown,
 * while a PendingNotification holds just an id that Find looks up in both lists. Reading is all or
 * nothing: the helpers throw RecordError, and Load then sets the damaged file aside. Events are
 * raised last, after saving, so a handler that calls back meets finished lists.
 */
#include "platform/notifications/NotificationService.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/DataDirectory.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(NotificationService, "Platform.NotificationService")

namespace {

using nlohmann::json;

// A field of the record that is not what it should be.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An absent key is an error even for optional values; those are written as null, which
// OptionalInteger accepts.
const json& Member(const json& o, const char* name, const std::string& where) {
    auto it = o.find(name);
    if (it == o.end()) throw RecordError(where + "." + name + " is missing");
    return *it;
}

std::string String(const json& o, const char* name, const std::string& where) {
    const json& v = Member(o, name, where);
    if (!v.is_string()) throw RecordError(where + "." + name + ": expected a string");
    return v.get<std::string>();
}

std::optional<std::int64_t> OptionalInteger(const json& o, const char* name, const std::string& where) {
    const json& v = Member(o, name, where);
    if (v.is_null()) return std::nullopt;
    // A number written with a fraction, such as 5.0, is a float to the JSON library and is
    // refused.
    if (!v.is_number_integer()) throw RecordError(where + "." + name + ": expected an integer or null");
    return v.get<std::int64_t>();
}

// Writes each empty optional as null instead of leaving its key out, because ReadNotification
// throws on an absent key. A field added here needs its counterpart there.
json WriteNotification(const Notification& n) {
    json o;
    o["id"] = n.id ? json(*n.id) : json(nullptr);
    o["title"] = n.title;
    o["body"] = n.body;
    o["group"] = n.group;
    // Ticks are exact; the text form is there for people reading the file.
    o["deliveryTicks"] = n.deliveryTime ? json(n.deliveryTime->Ticks()) : json(nullptr);
    o["deliveryTime"] = n.deliveryTime ? json(TextForms::FormatDateTime(*n.deliveryTime)) : json(nullptr);
    o["smallIcon"] = n.smallIcon;
    o["largeIcon"] = n.largeIcon;
    o["badgeNumber"] = n.badgeNumber ? json(*n.badgeNumber) : json(nullptr);
    o["repeatIntervalTicks"] = n.repeatInterval ? json(n.repeatInterval->Ticks()) : json(nullptr);
    o["reschedule"] = n.reschedule;
    return o;
}

// Takes the delivery time from deliveryTicks alone, so editing the readable deliveryTime text in
// the file changes nothing.
Notification ReadNotification(const json& o, const std::string& where) {
    if (!o.is_object()) throw RecordError(where + ": expected an object");
    Notification n;
    auto id = OptionalInteger(o, "id", where);
    // Guarantees that a notification read from the file has an id; Load and OnUpdate dereference
    // it without asking.
    if (!id || *id < 1 || *id > 0x7FFFFFFF) throw RecordError(where + ".id: expected a positive integer");
    n.id = static_cast<int>(*id);
    n.title = String(o, "title", where);
    n.body = String(o, "body", where);
    n.group = String(o, "group", where);
    if (auto ticks = OptionalInteger(o, "deliveryTicks", where)) {
        if (*ticks < 0 || *ticks > DateTime::MaxValue().Ticks()) throw RecordError(where + ".deliveryTicks: out of range");
        n.deliveryTime = DateTime(*ticks);
    }
    n.smallIcon = String(o, "smallIcon", where);
    n.largeIcon = String(o, "largeIcon", where);
    if (auto badge = OptionalInteger(o, "badgeNumber", where)) {
        // The lower bound is the smallest int, spelled as a subtraction because the literal
        // 0x80000000 would be unsigned and its negation positive.
        if (*badge < -0x7FFFFFFF - 1 || *badge > 0x7FFFFFFF) throw RecordError(where + ".badgeNumber: out of range");
        n.badgeNumber = static_cast<int>(*badge);
    }
    if (auto interval = OptionalInteger(o, "repeatIntervalTicks", where)) n.repeatInterval = TimeSpan(*interval);
    const json& reschedule = Member(o, "reschedule", where);
    if (!reschedule.is_boolean()) throw RecordError(where + ".reschedule: expected true or false");
    n.reschedule = reschedule.get<bool>();
    return n;
}

// Passes the list name and index down, so an error in the third scheduled entry's title starts
// with "scheduled[2].title".
std::vector<Notification> ReadList(const json& root, const char* name) {
    const json& list = Member(root, name, "");
    if (!list.is_array()) throw RecordError(std::string(name) + ": expected an array");
    std::vector<Notification> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadNotification(list[i], std::string(name) + "[" + std::to_string(i) + "]"));
    return out;
}

// A zero or negative interval counts as one-time. This also keeps OnUpdate from dividing by zero
// when it works out the next time.
bool Repeats(const Notification& n) { return n.repeatInterval && n.repeatInterval->Ticks() > 0; }

// Moves a damaged record aside so that nothing in it is lost, and says where it went.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    // Takes the first free suffix: with .corrupt-1 and .corrupt-2 present the file becomes
    // .corrupt-3. Asking for the symlink status makes a dangling link count as taken too.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(attempt);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(file, aside, ec);
        if (!ec) return aside;
        // A failed rename is not tried under another name; the empty path tells the caller that
        // the file did not move.
        break;
    }
    return {};
}

}  // namespace

std::optional<Notification> PendingNotification::GetNotification() const {
    NotificationService* s = service_.Get();
    if (s == nullptr) return std::nullopt;
    // Hands out a copy, so changing it does not reach the service's lists; SetReschedule is the
    // way to do that.
    if (Notification* n = s->Find(id_)) return *n;
    return std::nullopt;
}

// Reads as false when the notification is gone, whereas SetReschedule throws in that case.
bool PendingNotification::Reschedule() const {
    auto n = GetNotification();
    return n && n->reschedule;
}

void PendingNotification::SetReschedule(bool reschedule) {
    NotificationService* s = service_.Get();
    Notification* n = s ? s->Find(id_) : nullptr;
    if (n == nullptr) throw NullReferenceError("the notification is no longer kept by its service");
    n->reschedule = reschedule;
    s->Save();
}

std::filesystem::path NotificationService::File() { return DataDirectory::Path() / FileName; }

void NotificationService::Load() {
    if (loaded_) return;
    // Set before the read, so a missing or damaged record is not tried again on the next call and
    // the service carries on with what it has in memory.
    loaded_ = true;
    const std::filesystem::path file = File();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        json root = json::parse(text);
        if (!root.is_object()) throw RecordError("expected an object at the top");
        auto next = OptionalInteger(root, "nextId", "");
        if (!next || *next < 1 || *next > 0x7FFFFFFF) throw RecordError("nextId: expected a positive integer");
        const json& channels = Member(root, "channels", "");
        if (!channels.is_array()) throw RecordError("channels: expected an array");
        std::vector<NotificationChannel> readChannels;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            std::string where = "channels[" + std::to_string(i) + "]";
            if (!channels[i].is_object()) throw RecordError(where + ": expected an object");
            readChannels.push_back({String(channels[i], "id", where), String(channels[i], "name", where),
                                    String(channels[i], "description", where)});
        }
        auto scheduled = ReadList(root, "scheduled");
        auto shown = ReadList(root, "shown");
        // The members are assigned only once the whole record has been read, so an error in the
        // last shown entry cannot leave half of the lists filled.
        nextId_ = static_cast<int>(*next);
        channels_ = std::move(readChannels);
        scheduled_ = std::move(scheduled);
        shown_ = std::move(shown);
    } catch (const std::exception& e) {
        std::filesystem::path aside = MoveAside(file);
        Log::Warning("The notification record " + file.string() + " is damaged (" + e.what() + "); it was moved to " +
                     (aside.empty() ? std::string("nowhere, and is left in place") : aside.string()) +
                     " and scheduling starts empty.");
        return;
    }
    // One-time notifications that came due while the program was not running were shown then.
    const DateTime now = Clock::Now();
    // Repeating notifications are left out here; they stay scheduled and OnUpdate moves them on to
    // their next time.
    auto due = [&](const Notification& n) { return !Repeats(n) && n.deliveryTime && *n.deliveryTime <= now; };
    for (const auto& n : scheduled_)
        if (due(n)) {
            shown_.push_back(n);
            // Only the id is noted, because Load may run before Initialize, for instance from a
            // listing call. Initialize raises Expired for the noted ids.
            expiredOnLoad_.push_back(*n.id);
        }
    // Has to follow the loop above, which copies the same entries to the shown list before they
    // go.
    std::erase_if(scheduled_, due);
}

// Writes a temporary file beside the record and renames it over the old one. When the write or the
// rename fails, the error is logged and the change stays in memory, to be included in the next
// save.
void NotificationService::Save() const {
    json root;
    root["nextId"] = nextId_;
    root["channels"] = json::array();
    for (const auto& c : channels_) root["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    root["scheduled"] = json::array();
    for (const auto& n : scheduled_) root["scheduled"].push_back(WriteNotification(n));
    root["shown"] = json::array();
    for (const auto& n : shown_) root["shown"].push_back(WriteNotification(n));

    std::filesystem::path file, temp;
    try {
        file = File();
    } catch (const std::exception& e) {
        Log::Error(std::string("Notifications could not be saved: ") + e.what());
        return;
    }
    temp = file;
    temp += ".tmp";
    {
        // The stream has its own block so that the file is closed before the rename; some
        // platforms refuse to rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string text = root.dump(2) + "\n";
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing first makes an error such as a full disk show in the check below rather than go
        // unnoticed when the stream closes.
        out.flush();
        if (!out) {
            Log::Error("Notifications could not be written to " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);  // whole or not at all
    if (ec) Log::Error("Notifications could not be saved to " + file.string() + ": " + ec.message());
}

// The pointer goes into a vector and holds only until that list changes. A repeating notification
// can be in both lists; the scheduled entry is found first, so SetReschedule changes that one and
// not the shown copy.
Notification* NotificationService::Find(int id) {
    Load();
    for (auto* list : {&scheduled_, &shown_})
        for (auto& n : *list)
            if (n.id == id) return &n;
    return nullptr;
}

void NotificationService::RequireInitialized() const {
    if (!initialized_) throw InvalidOperationError("Must call Initialize() first.");
}

// Channels from the file that are not named in this call are kept. The flag is set before Expired
// is raised, so a handler can already schedule.
void NotificationService::Initialize(std::span<const NotificationChannel> channels) {
    Load();
    for (const auto& c : channels) {
        auto it = std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& x) { return x.id == c.id; });
        if (it == channels_.end()) {
            channels_.push_back(c);
        } else {
            *it = c;
        }
    }
    initialized_ = true;
    Save();
    // Taken into a local first, so a handler that calls Initialize again does not raise the same
    // ids twice.
    auto expired = std::move(expiredOnLoad_);
    expiredOnLoad_.clear();
    for (int id : expired) Expired.Invoke(PendingNotification(Ref<NotificationService>(this), id));
}

// Being uninitialised is reported by the exception; when this returns, the optional holds a value.
std::optional<Notification> NotificationService::CreateNotification() {
    RequireInitialized();
    return Notification{};
}

PendingNotification NotificationService::ScheduleNotification(Notification notification) {
    RequireInitialized();
    Load();
    // Replaces an id the caller may have filled in, as happens when a fetched notification is
    // scheduled again.
    notification.id = nextId_;
    // After 0x7FFFFFFF the count restarts at 1, because 0 and negative ids would be refused when
    // the file is read.
    nextId_ = nextId_ == 0x7FFFFFFF ? 1 : nextId_ + 1;
    // Due at once, so the next OnUpdate delivers it.
    if (!notification.deliveryTime) notification.deliveryTime = Clock::Now();
    scheduled_.push_back(std::move(notification));
    Save();
    // The argument has been moved from, so the id is read back from the stored entry.
    return PendingNotification(Ref<NotificationService>(this), *scheduled_.back().id);
}

// Leaves the shown list alone: a copy already shown stays until it is dismissed. An unknown id
// changes nothing and writes no file.
void NotificationService::CancelNotification(int id) {
    Load();
    if (std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; }) > 0) Save();
}

void NotificationService::CancelAllNotifications() {
    Load();
    scheduled_.clear();
    Save();
}

void NotificationService::DismissNotification(int id) {
    Load();
    if (std::erase_if(shown_, [id](const Notification& n) { return n.id == id; }) > 0) Save();
}

void NotificationService::DismissAllNotifications() {
    Load();
    shown_.clear();
    Save();
}

std::vector<Notification> NotificationService::ScheduledNotifications() {
    Load();
    return scheduled_;
}

std::vector<Notification> NotificationService::ShownNotifications() {
    Load();
    return shown_;
}

std::vector<NotificationChannel> NotificationService::Channels() {
    Load();
    return channels_;
}

void NotificationService::OnUpdate() {
    if (!initialized_) return;
    Load();
    const DateTime now = Clock::Now();
    std::vector<int> delivered;
    for (auto& n : scheduled_) {
        if (!n.deliveryTime || *n.deliveryTime > now) continue;
        delivered.push_back(*n.id);
        // A repeating notification may still be shown from its previous time; the older copy goes,
        // so that its id is shown once.
        std::erase_if(shown_, [&](const Notification& s) { return s.id == n.id; });
        // Copied before the time moves on, so the shown entry keeps the time it was due.
        shown_.push_back(n);
        if (Repeats(n)) {
            // Missed repeats are not shown one by one: the next time is the first still ahead.
            const std::int64_t step = n.repeatInterval->Ticks();
            // Counts the steps to the first time after now. Due at 10:00, every 10 minutes, now
            // 10:25: 25 / 10 + 1 = 3 steps, so 10:30. Exactly at 10:00 it gives 1 step, so 10:10.
            const std::int64_t behind = (now - *n.deliveryTime).Ticks() / step + 1;
            n.deliveryTime = n.deliveryTime->AddTicks(behind * step);
        }
    }
    if (delivered.empty()) return;
    // One-time entries are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(scheduled_, [&](const Notification& n) {
        return !Repeats(n) && std::find(delivered.begin(), delivered.end(), *n.id) != delivered.end();
    });
    Save();
    // Walks a local list of ids because handlers may change the service's lists. If one handler
    // dismisses a later notification, that one's event still comes, with a handle that finds
    // nothing.
    for (int id : delivered) Delivered.Invoke(PendingNotification(Ref<NotificationService>(this), id));
}

}  // namespace Platform
