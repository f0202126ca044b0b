#pragma once
// The debug-drawing switch: debug lines and other debug drawing show only while it is on.
// Off by default.
#include <atomic>

namespace Platform::DebugDrawSwitch {

inline std::atomic<bool>& Slot() {
    static std::atomic<bool> on{false};
    return on;
}
inline bool On() { return Slot().load(); }
inline void Set(bool on) { Slot().store(on); }

}  // namespace Platform::DebugDrawSwitch
