#include "game/screens/GamePopup.h"

#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::GamePopup, "Quellbrook.UI.GamePopup")

namespace Quellbrook::UI {

using Kestrelvane::UniUI::IUniPopupHandler;

void GamePopup::Describe(Platform::TypeBuilder<GamePopup>& t) {
    t.Include<Pattern::Singleton<GamePopup>>()
        .Field("canvas", &GamePopup::canvas)
        .Field("popupSettingPrefab", &GamePopup::popupSettingPrefab)
        .Field("popupUpdatePrefab", &GamePopup::popupUpdatePrefab)
        .Field("popupRatePrefab", &GamePopup::popupRatePrefab)
        .Field("popupSelectLanguagePrefab", &GamePopup::popupSelectLanguagePrefab)
        .Field("popupDebugPrefab", &GamePopup::popupDebugPrefab)
        .Method("Hide", &GamePopup::Hide)
        .Method("HideAll", &GamePopup::HideAll)
        .Method("ShowPopupDebug", &GamePopup::ShowPopupDebug)
        .Method("ShowPopupNewUpdate", &GamePopup::ShowPopupNewUpdate)
        .Method("ShowPopupSelectLanguage", &GamePopup::ShowPopupSelectLanguage)
        .Method("ShowPopupRate", &GamePopup::ShowPopupRate);
}

Kestrelvane::UniUI::UniPopup& GamePopup::Popup() {
    if (!_uniPopup) _uniPopup = std::make_unique<Kestrelvane::UniUI::UniPopup>();
    return *_uniPopup;
}

void GamePopup::Hide() { Popup().Hide(); }
void GamePopup::HideAll() { Popup().HideAll(); }

template <class P>
P* GamePopup::Make(const Platform::Ref<P>& prefab) {
    const P* original = prefab.Get();
    if (original == nullptr)
        throw Platform::InvalidOperationError("the popup factory on '" + GetSceneObject().Name() + "' has no template for " +
                                              Platform::TypeOf<P>().name);
    Platform::Transform* parent = canvas.Get() ? &canvas->GetTransform() : &GetTransform();
    return Platform::Instantiate(*original, parent);
}

template <class P>
P* GamePopup::Kept(const Platform::Ref<P>& prefab, Platform::Ref<IUniPopupHandler>& handler) {
    IUniPopupHandler* h = handler.Get();
    if (h == nullptr) {
        P* made = Make(prefab);
        handler = made;
        return made;
    }
    if (h->ThisSceneObject().IsActiveSelf()) return nullptr;
    return dynamic_cast<P*>(h);
}

template <class P>
P* GamePopup::Fresh(const Platform::Ref<P>& prefab, Platform::Ref<IUniPopupHandler>& handler) {
    P* made = Make(prefab);
    handler = made;
    return made;
}

void GamePopup::ShowPopupSetting(std::function<void()> actionBack) {
    if (PopupSetting* p = Kept(popupSettingPrefab, popupSettingHandler)) {
        p->Initialize(std::move(actionBack));
        Popup().Show(popupSettingHandler);
    }
}

void GamePopup::ShowPopupDebug() {
    if (PopupDebug* p = Kept(popupDebugPrefab, popupDebugHandler)) {
        p->Initialize();
        Popup().Show(popupDebugHandler);
    }
}

void GamePopup::ShowPopupNewUpdate() {
    Fresh(popupUpdatePrefab, popupUpdateHandler)->Initialize();
    Popup().Show(popupUpdateHandler);
}

void GamePopup::ShowPopupSelectLanguage() {
    Fresh(popupSelectLanguagePrefab, popupSelectLanguageHandler)->Initialize();
    Popup().Show(popupSelectLanguageHandler);
}

void GamePopup::ShowPopupRate() {
    Fresh(popupRatePrefab, popupRateHandler)->Initialize();
    Popup().Show(popupRateHandler);
}

}  // namespace Quellbrook::UI
