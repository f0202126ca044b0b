#include "game/meta/PopupBuild.h"

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::UI {

using Common::Config;
using Data::DataHander;
using Platform::Action;

void PopupBuild::Describe(Platform::TypeBuilder<PopupBuild>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupBuild::btnBack)
        .Field("btnTutorial", &PopupBuild::btnTutorial)
        .Field("content", &PopupBuild::content)
        .Field("handToBuild", &PopupBuild::handToBuild)
        .Field("builds", &PopupBuild::builds)
        .Method("UpdateKingDom", &PopupBuild::UpdateKingDom)
        .Method("Back", &PopupBuild::Back);
}

PLATFORM_REGISTER_TYPE(PopupBuild, "Quellbrook.UI.PopupBuild")

namespace {
void OverrideSorting(Kestrelvane::UniUI::UniButton* b, bool on) {
    if (b == nullptr) return;
    if (auto* c = b->GetSceneObject().GetComponent<Platform::Canvas>()) c->overrideSorting = on;
}
}  // namespace

void PopupBuild::Initialize(Action<> actionUpdate) {
    _actionUpdate = std::move(actionUpdate);
    UpdateDisplay(DataHander::currentWorld);
    if (auto* b = btnBack.Get()) {
        const Action<> back = Action<>::Bind(this, &PopupBuild::Back);
        b->OnClick().Remove(back);
        b->OnClick().Add(back);
    }
    if (!Config::IsShowTutorial() || Data::Data::currentLevel != Config::LevelTutorialKingdom() + 1) return;
    DataHander::LoadTutorialKingdom();
    if (DataHander::isTutorialKingdom) return;
    if (auto* c = content.Get()) c->SetNormalizedPosition({0, 1});
    Platform::Ref<PopupBuild> self(this);
    Platform::Tweens::Delay(kTutorialDelaySeconds, [self] {
        PopupBuild* p = self.Get();
        if (p == nullptr) return;
        OverrideSorting(p->btnTutorial.Get(), true);
        // One hand, reused by every later opening of the list.
        if (auto* h = p->hand.Get()) h->SetActive(true);
        else if (auto* prefab = p->handToBuild.Get()) p->hand = Platform::Instantiate(*prefab, &p->GetSceneObject().GetTransform());
    });
}

void PopupBuild::UpdateDisplay(int index) {
    for (const auto& b : builds)
        if (auto* c = b.Get()) c->Hide();
    if (index < 0 || index >= static_cast<int>(builds.size())) return;
    if (auto* c = builds[static_cast<size_t>(index)].Get()) c->Init();
}

void PopupBuild::UpdateKingDom() {
    if (auto* h = hand.Get(); h && h->IsActiveSelf()) {
        OverrideSorting(btnTutorial.Get(), false);
        Platform::Destroy(h);
        hand = nullptr;
        DataHander::isTutorialKingdom = true;
        DataHander::SaveTutorialKingdom();
    }
    if (_actionUpdate) _actionUpdate();
}

void PopupBuild::Back() {
    DataHander::isKingdom = true;
    GamePopup::Instance().Hide();
}

}  // namespace Quellbrook::UI
