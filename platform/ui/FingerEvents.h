#pragma once
// Authored calls for a finger going down and lifting, for scene data that binds touch
// handlers (a swipe's start and end) without code. Fingers are polled in the update phase,
// so a press and a lift in one frame run down then up. A finger that went down on UI is
// passed over, down and up alike, unless ignoreStartedOverUI is off.
#include "platform/core/AuthoredCall.h"
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Finger.h"

namespace Platform {

class FingerEvents : public Component {
public:
    // Authored.
    /// Pass over fingers that went down where UI covers the screen (default true).
    bool ignoreStartedOverUI = true;
    /// Run when a finger goes down.
    AuthoredEvent<> onFingerDown;
    /// Run when that finger lifts.
    AuthoredEvent<> onFingerUp;

    static void Describe(TypeBuilder<FingerEvents>& t);

    // For code: the same moments with the finger, after the authored calls.
    Event<const Finger&>& OnFingerDown() { return downEvent_; }
    Event<const Finger&>& OnFingerUp() { return upEvent_; }

    void OnUpdate() override;
    void OnDisable() override { tracking_ = false; }

private:
    bool tracking_ = false;  // a finger that went down counts
    Event<const Finger&> downEvent_, upEvent_;
};

}  // namespace Platform
