#pragma once
// The popup factory: every popup of the scene is made here from its template under `canvas`
// (keeping the template's local placement), initialised and put on the popup stack.
//
// Kept kinds (Win, Lose, DailyReward, Setting, Shop, Skin, EnterName, Rank, KingDom, Build,
// World, Bank, Debug) are made once per factory and reused: a request while the instance is
// active, closing included, is dropped with its arguments. Win, KingDom and Bank are shown
// and then initialised (their initialise needs an active object); every other kind is
// initialised first. Fresh kinds (Update, SelectLanguage, NewSkin, Gift, Rate, CoinCollect,
// GiftCoin, Chess, CompleteKingdom) get a new instance on every request; a closed one stays,
// inactive, until the scene unloads.
//
// A kind whose template is not set logs an error naming the kind and shows nothing.
#include <memory>
#include <string>
#include <string_view>

#include "game/flow/Singleton.h"
#include "game/meta/PopupBank.h"
#include "game/meta/PopupBuild.h"
#include "game/meta/PopupChess.h"
#include "game/meta/PopupCoinCollect.h"
#include "game/meta/PopupCompleteKingdom.h"
#include "game/meta/PopupDailyReward.h"
#include "game/meta/PopupGift.h"
#include "game/meta/PopupGiftCoin.h"
#include "game/meta/PopupKingDom.h"
#include "game/meta/PopupNewSkin.h"
#include "game/meta/PopupShop.h"
#include "game/meta/PopupSkin.h"
#include "game/meta/PopupWorld.h"
#include "game/meta/SkinData.h"
#include "game/screens/PopupDebug.h"
#include "game/screens/PopupLose.h"
#include "game/screens/PopupRate.h"
#include "game/screens/PopupSelectLanguage.h"
#include "game/screens/PopupSetting.h"
#include "game/screens/PopupUpdate.h"
#include "game/screens/PopupWin.h"
#include "game/services/PopupEnterName.h"
#include "game/services/PopupRank.h"
#include "kits/uniui/IUniPopupHandler.h"
#include "kits/uniui/UniPopup.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace Quellbrook::UI {

class GamePopup : public Pattern::Singleton<GamePopup> {
public:
    using Action = Platform::Action<>;

    // Authored.
    /// The parent of every popup the factory makes; the factory's own object when unset.
    Platform::Ref<Platform::Canvas> canvas;
    /// The popups' templates, one per kind.
    Platform::Ref<PopupWin> popupWinPrefab;
    Platform::Ref<PopupGift> popupGiftPrefab;
    Platform::Ref<PopupNewSkin> popupNewSkinPrefab;
    Platform::Ref<PopupLose> popupLosePrefab;
    Platform::Ref<PopupDailyReward> popupDailyRewardPrefab;
    Platform::Ref<PopupSetting> popupSettingPrefab;
    Platform::Ref<PopupShop> popupShopPrefab;
    Platform::Ref<PopupSkin> popupSkinPrefab;
    Platform::Ref<::PopupEnterName> popupEnterNamePrefab;
    Platform::Ref<::PopupRank> popupRankPrefab;
    Platform::Ref<PopupKingDom> popupKingDomPrefab;
    Platform::Ref<PopupBuild> popupBuildPrefab;
    Platform::Ref<PopupWorld> popupWorldPrefab;
    Platform::Ref<::PopupCoinCollect> popupCoinCollectPrefab;
    Platform::Ref<::PopupCompleteKingdom> popupCompleteKingdomPrefab;
    Platform::Ref<::PopupGiftCoin> popupGiftCoinPrefab;
    Platform::Ref<::PopupUpdate> popupUpdatePrefab;
    Platform::Ref<::PopupBank> popupBankPrefab;
    Platform::Ref<::PopupRate> popupRatePrefab;
    Platform::Ref<::PopupSelectLanguage> popupSelectLanguagePrefab;
    Platform::Ref<::PopupChess> popupChessPrefab;
    Platform::Ref<::PopupDebug> popupDebugPrefab;

    // Run-time: the kept instance of a kept kind, the last one made of a fresh kind.
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupWinHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupGiftHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupNewSkinHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupLoseHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupDailyRewardHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupSettingHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupShopHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupSkinHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupEnterNameHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupRankHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupKingDomHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupBuildHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupWorldHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupCoinCollectHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupCompleteKingdomHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupGiftCoinHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupUpdateHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupDebugHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupBankHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupRateHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupChessHandler;
    Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> popupSelectLanguageHandler;

    // The popup stack, made on first use.
    Kestrelvane::UniUI::UniPopup& Popup();
    // Closes the top popup; nothing when none is open.
    void Hide();
    // Closes every popup, top first.
    void HideAll();

    // Kept kinds. Every action may be empty.
    void ShowPopupWin(Action actionClose, Action actionNext, Action actionClaimX5, Action actionBackHome,
                      Action actionReplay);
    void ShowPopupLose(Action actionReplay, Action actionSkip, Action actionClose, Action actionBackHome);
    void ShowPopupDailyReward(Action actionBack);
    void ShowPopupSetting(Action actionBack);
    void ShowPopupShop(Action actionBack);
    void ShowPopupSkin(Action actionBack);
    void ShowPopupEnterName(Action actionBack);
    void ShowPopupRank(Action actionBack);
    void ShowPopupKingDom(Action actionBack);
    void ShowPopupBuild(Action actionUpdate);
    void ShowPopupWorld(Action actionUpdate, Action actionBack);
    void ShowPopupBank(float coinInBank, float coinOff, float totalTime);
    void ShowPopupDebug();

    // Fresh kinds.
    void ShowPopupNewUpdate();
    void ShowPopupSelectLanguage();
    void ShowNewSkin(const SkinData& skin);
    void ShowPopupGift(const SkinData& skinGift);
    void ShowPopupRate();
    void ShowCoinCollect(int coin);
    void ShowGiftCoin(int coin, const std::string& title);
    void ShowPopupChess();
    void ShowCompleteKingdom(int coin);

    static void Describe(Platform::TypeBuilder<GamePopup>& t);

private:
    enum class Order { InitializeFirst, ShowFirst };
    // Makes the kept instance on first use; drops the request while it is active or when the
    // kind has no template.
    template <class P, class Init>
    void ShowKept(const Platform::Ref<P>& prefab, Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& handler,
                  std::string_view kind, Order order, Init init);
    // Makes a new instance and stores it as the handler; nothing when the kind has no template.
    template <class P, class Init>
    void ShowFresh(const Platform::Ref<P>& prefab, Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& handler,
                   std::string_view kind, Init init);
    template <class P>
    P* Make(const Platform::Ref<P>& prefab, std::string_view kind);

    std::unique_ptr<Kestrelvane::UniUI::UniPopup> _uniPopup;
};

}  // namespace Quellbrook::UI
