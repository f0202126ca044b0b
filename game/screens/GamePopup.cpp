/*
 * Creates the game's popups from prefabs and passes them to one UniPopup that shows and hides
 * them. Each public Show method forwards its prefab, its handler slot and a small set-up lambda to
 * one of two helpers. ShowKept holds on to one instance and reuses it, while ShowFresh makes a new
 * one per call. The kept popups also differ in whether they are set up before or after being
 * shown, and that order is part of each popup's contract.
 */
#include "game/screens/GamePopup.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::GamePopup, "Quellbrook.UI.GamePopup")

namespace Quellbrook::UI {

using Kestrelvane::UniUI::IUniPopupHandler;

// The methods registered by name are ones that take no arguments; popups needing callbacks or data
// are opened from code. A new prefab field must be added here as well as in the class to be
// described with the rest.
void GamePopup::Describe(Platform::TypeBuilder<GamePopup>& t) {
    t.Include<Pattern::Singleton<GamePopup>>()
        .Field("canvas", &GamePopup::canvas)
        .Field("popupWinPrefab", &GamePopup::popupWinPrefab)
        .Field("popupGiftPrefab", &GamePopup::popupGiftPrefab)
        .Field("popupNewSkinPrefab", &GamePopup::popupNewSkinPrefab)
        .Field("popupLosePrefab", &GamePopup::popupLosePrefab)
        .Field("popupDailyRewardPrefab", &GamePopup::popupDailyRewardPrefab)
        .Field("popupSettingPrefab", &GamePopup::popupSettingPrefab)
        .Field("popupShopPrefab", &GamePopup::popupShopPrefab)
        .Field("popupSkinPrefab", &GamePopup::popupSkinPrefab)
        .Field("popupEnterNamePrefab", &GamePopup::popupEnterNamePrefab)
        .Field("popupRankPrefab", &GamePopup::popupRankPrefab)
        .Field("popupKingDomPrefab", &GamePopup::popupKingDomPrefab)
        .Field("popupBuildPrefab", &GamePopup::popupBuildPrefab)
        .Field("popupWorldPrefab", &GamePopup::popupWorldPrefab)
        .Field("popupCoinCollectPrefab", &GamePopup::popupCoinCollectPrefab)
        .Field("popupCompleteKingdomPrefab", &GamePopup::popupCompleteKingdomPrefab)
        .Field("popupGiftCoinPrefab", &GamePopup::popupGiftCoinPrefab)
        .Field("popupUpdatePrefab", &GamePopup::popupUpdatePrefab)
        .Field("popupBankPrefab", &GamePopup::popupBankPrefab)
        .Field("popupRatePrefab", &GamePopup::popupRatePrefab)
        .Field("popupSelectLanguagePrefab", &GamePopup::popupSelectLanguagePrefab)
        .Field("popupChessPrefab", &GamePopup::popupChessPrefab)
        .Field("popupDebugPrefab", &GamePopup::popupDebugPrefab)
        .Method("Hide", &GamePopup::Hide)
        .Method("HideAll", &GamePopup::HideAll)
        .Method("ShowPopupDebug", &GamePopup::ShowPopupDebug)
        .Method("ShowPopupNewUpdate", &GamePopup::ShowPopupNewUpdate)
        .Method("ShowPopupSelectLanguage", &GamePopup::ShowPopupSelectLanguage)
        .Method("ShowPopupRate", &GamePopup::ShowPopupRate)
        .Method("ShowPopupChess", &GamePopup::ShowPopupChess);
}

// Created on first use and owned here. Showing and hiding must go through this same object, since
// it is the one that was given the popups.
Kestrelvane::UniUI::UniPopup& GamePopup::Popup() {
    if (!_uniPopup) _uniPopup = std::make_unique<Kestrelvane::UniUI::UniPopup>();
    return *_uniPopup;
}

void GamePopup::Hide() { Popup().Hide(); }
void GamePopup::HideAll() { Popup().HideAll(); }

// Instantiates the prefab under the canvas, or under this object when no canvas is set. The kind
// is also used to build the field name in the error, so it must match the field's spelling:
// "KingDom" gives popupKingDomPrefab. Returns null when there is no template, and callers must
// then stop.
template <class P>
P* GamePopup::Make(const Platform::Ref<P>& prefab, std::string_view kind) {
    const P* original = prefab.Get();
    if (original == nullptr) {
        Platform::Log::Error("The popup factory on '" + GetSceneObject().Name() + "' has no template for the " +
                             std::string(kind) + " popup (popup" + std::string(kind) + "Prefab); it is not shown");
        return nullptr;
    }
    Platform::Transform* parent = canvas.Get() ? &canvas->GetTransform() : &GetTransform();
    return Platform::Instantiate(*original, parent);
}

// Opens a popup that lives on between uses. The handler slot remembers the instance; when it is
// empty, or its object has been destroyed, a new one is made. The init callback runs before this
// returns, so the lambdas below may capture their parameters by reference.
template <class P, class Init>
void GamePopup::ShowKept(const Platform::Ref<P>& prefab, Platform::Ref<IUniPopupHandler>& handler,
                         std::string_view kind, Order order, Init init) {
    P* popup = nullptr;
    if (IUniPopupHandler* h = handler.Get()) {
        // A popup that is already active is left alone: the request is dropped and its earlier
        // callbacks or values stay in place.
        if (h->ThisSceneObject().IsActiveSelf()) return;
        // The slot holds only the handler interface, so the concrete type is recovered by a
        // checked cast; a mismatch gives null and ends the call below.
        popup = dynamic_cast<P*>(h);
    } else {
        popup = Make(prefab, kind);
        // With no template this stores null, so the next call tries again and logs again.
        handler = popup;
    }
    if (popup == nullptr) return;
    // Show may activate the popup, so the order decides whether its set-up finds it already shown.
    // Swapping it can change what start-up code and routines in the popup do.
    if (order == Order::ShowFirst) {
        Popup().Show(handler);
        init(*popup);
    } else {
        init(*popup);
        Popup().Show(handler);
    }
}

// Opens a new instance on every call, set up before it is shown. Unlike ShowKept it does not check
// for one that is already open: a second call makes a second copy, and the handler slot then
// refers to the newer one.
template <class P, class Init>
void GamePopup::ShowFresh(const Platform::Ref<P>& prefab, Platform::Ref<IUniPopupHandler>& handler,
                          std::string_view kind, Init init) {
    P* popup = Make(prefab, kind);
    if (popup == nullptr) return;
    handler = popup;
    init(*popup);
    Popup().Show(handler);
}

void GamePopup::ShowPopupWin(Action actionClose, Action actionNext, Action actionClaimX5, Action actionBackHome,
                             Action actionReplay) {
    // Shown first because set-up may need an active object: FlaskController::Initialize, for one,
    // starts its step after a win only when active in the hierarchy.
    ShowKept(popupWinPrefab, popupWinHandler, "Win", Order::ShowFirst,
             [&](PopupWin& p) { p.Initialize(actionClose, actionNext, actionClaimX5, actionBackHome, actionReplay); });
}

void GamePopup::ShowPopupLose(Action actionReplay, Action actionSkip, Action actionClose, Action actionBackHome) {
    // Set up before being shown, the case FlaskController::OnCreate allows for by keeping what an
    // earlier Initialize displayed.
    ShowKept(popupLosePrefab, popupLoseHandler, "Lose", Order::InitializeFirst,
             [&](PopupLose& p) { p.Initialize(actionReplay, actionSkip, actionClose, actionBackHome); });
}

void GamePopup::ShowPopupDailyReward(Action actionBack) {
    ShowKept(popupDailyRewardPrefab, popupDailyRewardHandler, "DailyReward", Order::InitializeFirst,
             [&](PopupDailyReward& p) { p.Initialized(actionBack); });
}

void GamePopup::ShowPopupSetting(Action actionBack) {
    ShowKept(popupSettingPrefab, popupSettingHandler, "Setting", Order::InitializeFirst,
             [&](PopupSetting& p) { p.Initialize(actionBack); });
}

void GamePopup::ShowPopupShop(Action actionBack) {
    ShowKept(popupShopPrefab, popupShopHandler, "Shop", Order::InitializeFirst,
             [&](PopupShop& p) { p.Initialize(actionBack); });
}

void GamePopup::ShowPopupSkin(Action actionBack) {
    ShowKept(popupSkinPrefab, popupSkinHandler, "Skin", Order::InitializeFirst,
             [&](PopupSkin& p) { p.Initialize(actionBack); });
}

void GamePopup::ShowPopupEnterName(Action actionBack) {
    ShowKept(popupEnterNamePrefab, popupEnterNameHandler, "EnterName", Order::InitializeFirst,
             [&](PopupEnterName& p) { p.Initialize(actionBack); });
}

void GamePopup::ShowPopupRank(Action actionBack) {
    ShowKept(popupRankPrefab, popupRankHandler, "Rank", Order::InitializeFirst,
             [&](PopupRank& p) { p.Initialize(actionBack); });
}

void GamePopup::ShowPopupKingDom(Action actionBack) {
    // One of the three popups shown before set-up, with Win and Bank; its Initialize runs after
    // Show has returned.
    ShowKept(popupKingDomPrefab, popupKingDomHandler, "KingDom", Order::ShowFirst,
             [&](PopupKingDom& p) { p.Initialize(actionBack); });
}

void GamePopup::ShowPopupBuild(Action actionUpdate) {
    ShowKept(popupBuildPrefab, popupBuildHandler, "Build", Order::InitializeFirst,
             [&](PopupBuild& p) { p.Initialize(actionUpdate); });
}

void GamePopup::ShowPopupWorld(Action actionUpdate, Action actionBack) {
    ShowKept(popupWorldPrefab, popupWorldHandler, "World", Order::InitializeFirst,
             [&](PopupWorld& p) { p.Initialize(actionUpdate, actionBack); });
}

void GamePopup::ShowPopupBank(float coinInBank, float coinOff, float totalTime) {
    // While the bank popup is open, a further call does not refresh its amounts; the new values
    // are taken only once it has become inactive.
    ShowKept(popupBankPrefab, popupBankHandler, "Bank", Order::ShowFirst,
             [&](PopupBank& p) { p.Initialize(coinInBank, coinOff, totalTime); });
}

void GamePopup::ShowPopupDebug() {
    // Takes no arguments, so it can also be registered by name; it is still a kept popup, so
    // pressing again while it is open does nothing.
    ShowKept(popupDebugPrefab, popupDebugHandler, "Debug", Order::InitializeFirst,
             [](PopupDebug& p) { p.Initialize(); });
}

void GamePopup::ShowPopupNewUpdate() {
    ShowFresh(popupUpdatePrefab, popupUpdateHandler, "Update", [](PopupUpdate& p) { p.Initialize(); });
}

void GamePopup::ShowPopupSelectLanguage() {
    ShowFresh(popupSelectLanguagePrefab, popupSelectLanguageHandler, "SelectLanguage",
              [](PopupSelectLanguage& p) { p.Initialize(); });
}

void GamePopup::ShowNewSkin(const SkinData& skin) {
    // A fresh copy per skin, so two skins given in a row each get their own popup instead of the
    // second being dropped.
    ShowFresh(popupNewSkinPrefab, popupNewSkinHandler, "NewSkin", [&](PopupNewSkin& p) { p.Initialize(skin); });
}

void GamePopup::ShowPopupGift(const SkinData& skinGift) {
    ShowFresh(popupGiftPrefab, popupGiftHandler, "Gift", [&](PopupGift& p) { p.Initialize(skinGift); });
}

void GamePopup::ShowPopupRate() {
    ShowFresh(popupRatePrefab, popupRateHandler, "Rate", [](PopupRate& p) { p.Initialize(); });
}

void GamePopup::ShowCoinCollect(int coin) {
    // The amount belongs to this one instance; a later call with another amount does not alter a
    // popup already on screen.
    ShowFresh(popupCoinCollectPrefab, popupCoinCollectHandler, "CoinCollect",
              [&](PopupCoinCollect& p) { p.Initialize(coin); });
}

void GamePopup::ShowGiftCoin(int coin, const std::string& title) {
    ShowFresh(popupGiftCoinPrefab, popupGiftCoinHandler, "GiftCoin",
              [&](PopupGiftCoin& p) { p.Initialize(coin, title); });
}

void GamePopup::ShowPopupChess() {
    ShowFresh(popupChessPrefab, popupChessHandler, "Chess", [](PopupChess& p) { p.Initialize(); });
}

void GamePopup::ShowCompleteKingdom(int coin) {
    // Goes through ShowFresh, so the coin amount is set before the popup appears.
    ShowFresh(popupCompleteKingdomPrefab, popupCompleteKingdomHandler, "CompleteKingdom",
              [&](PopupCompleteKingdom& p) { p.Initialize(coin); });
}

}  // namespace Quellbrook::UI
