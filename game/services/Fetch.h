#pragma once
// The "no video yet" indicator of reward layouts: visible while the network that Config
// chooses has no rewarded video ready. It keeps checking every frame while hidden, so it
// hides its children and its own graphics instead of deactivating itself, and touches them
// only when the readiness changes.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class Fetch : public Platform::Component {
public:
    // The readiness seen last; false at creation, when the indicator shows.
    bool isLoaded = false;

    bool IsShown() const { return shown_; }

    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<Fetch>& t);

private:
    static bool NetworkReady();
    void SetShown(bool shown);
    bool shown_ = true;
};

}  // namespace Quellbrook::Controller
