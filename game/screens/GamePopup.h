#pragma once
// The popup factory: every popup of the scene is made here from its template under `canvas`
// (keeping the template's local placement), initialised and put on the popup stack. Kept
// kinds are made once per factory and reused (a request while one is visible is dropped);
// fresh kinds are made anew on every request and stay, inactive, once closed.
#include <functional>
#include <memory>

#include "game/flow/Singleton.h"
#include "game/screens/PopupDebug.h"
#include "game/screens/PopupRate.h"
#include "game/screens/PopupSelectLanguage.h"
#include "game/screens/PopupSetting.h"
#include "game/screens/PopupUpdate.h"
#include "kits/uniui/IUniPopupHandler.h"
#include "kits/uniui/UniPopup.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace Quellbrook::UI {

class GamePopup : public Pattern::Singleton<GamePopup> {
public:
    // Authored.
    /// The parent of every popup the factory makes.
    Platform::Ref<Platform::Canvas> canvas;
    /// The popups' templates.
    Platform::Ref<PopupSetting> popupSettingPrefab;
    Platform::Ref<PopupUpdate> popupUpdatePrefab;
    Platform::Ref<PopupRate> popupRatePrefab;
    Platform::Ref<PopupSelectLanguage> popupSelectLanguagePrefab;
    Platform::Ref<PopupDebug> popupDebugPrefab;

    // Run-time: the kept instance of a kept kind, the last one made of a fresh kind.
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupSettingHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupUpdateHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupDebugHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupRateHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupSelectLanguageHandler;

    // The popup stack, made on first use.
    Kestrelvane::UniUI::UniPopup& Popup();
    // Closes the top popup; nothing when none is open.
    void Hide();
    void HideAll();

    void ShowPopupSetting(std::function<void()> actionBack);
    void ShowPopupDebug();
    void ShowPopupNewUpdate();
    void ShowPopupSelectLanguage();
    void ShowPopupRate();

    static void Describe(Platform::TypeBuilder<GamePopup>& t);

private:
    // The kept instance, made on first use; null when the request is dropped (it is visible).
    template <class P>
    P* Kept(const Platform::Ref<P>& prefab, Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& handler);
    template <class P>
    P* Fresh(const Platform::Ref<P>& prefab, Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& handler);
    template <class P>
    P* Make(const Platform::Ref<P>& prefab);

    std::unique_ptr<Kestrelvane::UniUI::UniPopup> _uniPopup;
};

}  // namespace Quellbrook::UI
