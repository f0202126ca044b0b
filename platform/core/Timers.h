#pragma once
// One-shot delayed callbacks on scaled time, tied to no object. A callback fires in the
// routine phase of the first frame whose scaled time reaches its due time; callbacks due on
// the same frame fire in due order, then in the order they were made.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    void Cancel() const {
        if (auto c = cancelled_.lock()) *c = true;
    }
    bool IsPending() const {
        auto c = cancelled_.lock();
        return c && !*c;
    }

private:
    std::weak_ptr<bool> cancelled_;
};

class Timers {
public:
    static TimerHandle After(float seconds, std::function<void()> callback);

    // The engine's list.
    TimerHandle Add(double due, std::function<void()> callback);
    void Run(double now);
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        std::shared_ptr<bool> cancelled;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
    std::uint64_t seq_ = 0;
};

}  // namespace Platform
