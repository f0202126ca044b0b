#include "game/flow/Loading.h"

#include "game/flow/StartupLoad.h"
#include "game/meta/SkinResources.h"
#include "game/services/RemoteConfig.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace Ombrevale::Startup {

void Loading::OnCreate() {
    Platform::Component::OnCreate();
    Init();
}

void Loading::Init() {
    LoadData();
    if (Quellbrook::Controller::RemoteConfig* config = remoteConfig.Get())
        config->Init();
    else
        Platform::Log::Error("\"Loading\": remoteConfig is not set; remote configuration does not start");
}

// The skin catalogue reads its ownership first and names the first skin for a new player.
void Loading::LoadData() { Quellbrook::Data::StartupLoad::Run(::SkinResources::StartupHooks()); }

void Loading::Describe(Platform::TypeBuilder<Loading>& t) { t.Field("remoteConfig", &Loading::remoteConfig); }

PLATFORM_REGISTER_TYPE(Loading, "Ombrevale.Startup.Loading")

}  // namespace Ombrevale::Startup
