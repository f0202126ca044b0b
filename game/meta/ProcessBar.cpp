/*
 * Drives two star displays from numbers that KingdomRules works out. ProcessBar swaps its star
 * sprites at once while its fill bar glides from the amount it shows now to the new one. LevelStar
 * swaps sprites alone, and only when the rules return a pattern.
 */
#include "game/meta/ProcessBar.h"

#include "game/meta/KingdomRules.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::Controller {

void ProcessBar::Describe(Platform::TypeBuilder<ProcessBar>& t) {
    t.Field("stars", &ProcessBar::stars)
        .Field("process", &ProcessBar::process)
        .Field("imgStarFill", &ProcessBar::imgStarFill)
        .Field("imgStar", &ProcessBar::imgStar);
}

PLATFORM_REGISTER_TYPE(ProcessBar, "Quellbrook.Controller.ProcessBar")

void ProcessBar::Init(int index) {
    const int count = static_cast<int>(stars.size());
    if (auto* p = process.Get())
        if (auto* fill = p->GetComponent<Platform::Image>()) {
            Platform::Ref<Platform::Image> ref(fill);
            // The tween goes on after Init has returned, and the image may be destroyed by then.
            // Both callbacks therefore hold a Ref and test it instead of using the raw pointer.
            Platform::Tweens::To([ref] { return ref ? ref->FillAmount() : 0.0f; },
                                 [ref](float v) {
                                     if (auto* i = ref.Get()) i->SetFillAmount(v);
                                 },
                                 KingdomRules::ProcessFill(index, count), kFillSeconds)
                .SetTarget(fill);
        }
    // The result is indexed by star number without a bounds check, so ProcessStars must return at
    // least `count` entries.
    const std::vector<bool> filled = KingdomRules::ProcessStars(index, count);
    for (int i = 0; i < count; ++i)
        if (auto* s = stars[static_cast<size_t>(i)].Get())
            if (auto* img = s->GetComponent<Platform::Image>())
                img->SetSprite(filled[static_cast<size_t>(i)] ? imgStarFill.Get() : imgStar.Get());
}

void LevelStar::Describe(Platform::TypeBuilder<LevelStar>& t) {
    t.Field("stars", &LevelStar::stars).Field("imgStarFill", &LevelStar::imgStarFill).Field("imgStar", &LevelStar::imgStar);
}

PLATFORM_REGISTER_TYPE(LevelStar, "Quellbrook.Controller.LevelStar")

void LevelStar::Init(int index, int total) {
    // An empty result keeps the sprites now shown. A filled one must hold an entry per star,
    // because the loop indexes it directly.
    auto filled = KingdomRules::LevelStars(index, total, static_cast<int>(stars.size()));
    if (!filled) return;
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* img = stars[i].Get()) img->SetSprite((*filled)[i] ? imgStarFill.Get() : imgStar.Get());
}

}  // namespace Quellbrook::Controller
