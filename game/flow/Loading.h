#pragma once
// The start-up scene's first step: reads the saved player data, then starts remote
// configuration (whose answer may come after the menu has opened).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {
class RemoteConfig;
}

namespace Ombrevale::Startup {

class Loading : public Platform::Component {
public:
    /// The remote-configuration component of the start-up scene; without it only the saved
    /// data is read (an error is logged).
    Platform::Ref<Quellbrook::Controller::RemoteConfig> remoteConfig;

    // Runs on creation, so the data is in before any start handler of the scene.
    void OnCreate() override;
    void Init();
    void LoadData();

    static void Describe(Platform::TypeBuilder<Loading>& t);
};

}  // namespace Ombrevale::Startup
