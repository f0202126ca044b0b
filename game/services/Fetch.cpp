/*
 * Polls the chosen ad network at each update and flips the indicator when the answer differs from
 * the one kept in isLoaded.
 */
#include "game/services/Fetch.h"

#include "game/flow/Config.h"
#include "game/services/AdmobManager.h"
#include "game/services/IronSourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"

namespace Quellbrook::Controller {

void Fetch::Describe(Platform::TypeBuilder<Fetch>&) {}

bool Fetch::NetworkReady() {
    // Only the network in use is asked; if its manager does not exist, that counts as not ready
    // and the indicator stays visible.
    if (Common::Config::IsAdmob()) {
        AdmobManager* m = AdmobManager::FindInstance();
        return m != nullptr && m->rewardedAd && m->rewardedAd->IsLoaded();
    }
    IronSourceManager* m = IronSourceManager::FindInstance();
    return m != nullptr && m->IsLoaded();
}

void Fetch::OnUpdate() {
    bool ready = NetworkReady();
    if (ready == isLoaded) return;
    isLoaded = ready;
    SetShown(!ready);
}

void Fetch::SetShown(bool shown) {
    shown_ = shown;
    Platform::Transform& t = GetSceneObject().GetTransform();
    // Every direct child gets the same state, so one switched off elsewhere comes back on when the
    // indicator returns.
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->GetSceneObject().SetActive(shown);
    for (Platform::Graphic* g : GetSceneObject().GetComponents<Platform::Graphic>()) g->SetEnabled(shown);
}

PLATFORM_REGISTER_TYPE(Fetch, "Quellbrook.Controller.Fetch")

}  // namespace Quellbrook::Controller
