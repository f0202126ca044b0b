/*
 * Runs the group of building spots that make up a kingdom view. Init switches the view on and
 * prepares the spots, Hide switches it off, and the lookups find a spot through the id of its
 * building. CheckAuthored rejects a bad list with an error that names the position in it.
 */
#include "game/meta/ViewKingDomController.h"

#include <string>

#include "game/meta/BuildResource.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Controller {

void ViewKingDomController::Describe(Platform::TypeBuilder<ViewKingDomController>& t) {
    t.Field("coinBonus", &ViewKingDomController::coinBonus)
        .Field("coinBonusNewWorld", &ViewKingDomController::coinBonusNewWorld)
        .Field("views", &ViewKingDomController::views);
}

PLATFORM_REGISTER_TYPE(ViewKingDomController, "Quellbrook.Controller.ViewKingDomController")

// Every spot must show a building of the catalogue: the stored values are keyed by its id.
void ViewKingDomController::CheckAuthored() const {
    const BuildResource& catalogue = BuildResource::Instance();
    for (size_t i = 0; i < views.size(); ++i) {
        const ViewKingdomItem* v = views[i].Get();
        const std::string where = "kingdom view '" + GetSceneObject().Name() + "', views[" + std::to_string(i) + "]";
        if (v == nullptr) throw Platform::AssetError(where + " names no spot");
        const BuildItem* b = v->data.Get();
        // Compares the objects and not just the ids, so a building outside the catalogue is
        // refused even when it shares an id with one inside.
        if (b == nullptr || catalogue.Find(b->id) != b)
            throw Platform::AssetError(where + ": building " + (b ? std::to_string(b->id) : std::string("(none)")) +
                                       " is not in the catalogue \"" + BuildResource::kPath + "\"");
    }
}

void ViewKingDomController::Init(Platform::Canvas* canvas, Platform::Transform* fishCoinTransform) {
    GetSceneObject().SetActive(true);
    // The canvas is the one pointer positions are converted in, and the transform is where
    // collected coins fly to.
    for (const auto& v : views)
        if (auto* spot = v.Get()) spot->Init(canvas, fishCoinTransform);
}

ViewKingdomItem* ViewKingDomController::ViewOf(int id) const {
    // Spots without a building are passed over, and with duplicates the earliest in `views` wins.
    for (const auto& v : views)
        if (auto* spot = v.Get(); spot && spot->data && spot->data->id == id) return spot;
    return nullptr;
}

Platform::Transform* ViewKingDomController::ViewBuildItemTrans(int id) const {
    ViewKingdomItem* spot = ViewOf(id);
    return spot ? &spot->GetSceneObject().GetTransform() : nullptr;
}

void ViewKingDomController::Hide() { GetSceneObject().SetActive(false); }

// ViewKingdomItem::Init reads currentItem from storage, so call it first. One spot at stage 4 of 5
// is enough for false, while an empty list gives true.
bool ViewKingDomController::IsComplete() const {
    for (const auto& v : views)
        if (auto* spot = v.Get(); spot && spot->currentItem != spot->StageCount()) return false;
    return true;
}

}  // namespace Quellbrook::Controller
