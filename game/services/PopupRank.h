#pragma once
// The leaderboard popup: world and country tabs of the top 100, ten rows a page, and the
// player's own rank. Every opening runs one fetch: log in when needed (a login wait), post
// the level as both statistics, request both lists 0.5 s after both posts went through, and
// draw them once both arrived (a load wait). The waits run on to their end behind a closed
// popup; overlapping fetches share the client's flags, and only one of them requests lists.
#include <string>
#include <vector>

#include "game/services/PlayFabManager.h"
#include "game/services/PlayerDataAdapter.h"
#include "game/services/PlayerInfo.h"
#include "game/services/PlayerInfoItem.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Label.h"

class PopupRank : public Kestrelvane::UniUI::UniPopupBase {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kLastPage = 10;
    // Seconds between both statistics going through and the two list requests.
    static constexpr float kRequestDelay = 0.5f;

    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWorld;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnCountry;
    /// Tab button pictures: the current tab and the other one.
    Platform::Ref<Platform::Sprite> imgActiveTab;
    Platform::Ref<Platform::Sprite> imgNotActiveTab;
    /// The ten row widgets, top to bottom.
    std::vector<Platform::Ref<PlayerInfoItem>> playersInfo;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBackPage;
    Platform::Ref<Platform::Label> txtPageCurrent;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnNextPage;
    Platform::Ref<Platform::Label> txtPlayerName;
    /// The own-rank label; its localised term takes the rank as "VALUE".
    Platform::Ref<Platform::Label> txtPlayerRank;
    Platform::Ref<PlayerDataAdapter> adapter;
    /// The loading indicator's object.
    Platform::Ref<Platform::SceneObject> fetch;
    /// The notice label ("Connecting...", "Check Internet!", "Not Get Data!").
    Platform::Ref<Platform::Label> txtNoti;
    /// Seconds each wait lasts.
    float timeWaitLogin = 10.0f;
    float timeWaitLoad = 10.0f;

    // Run-time state, kept across openings.
    int pageWorldCurrent = 1;
    int pageCountryCurrent = 1;
    bool isWorld = true;
    Platform::Action<> _actionBack;
    std::vector<PlayerInfo> listPlayerWorld;
    std::vector<PlayerInfo> listPlayerCountry;
    Platform::Ref<PlayFabManager> playFabManager;
    // The lists were requested and not yet shown.
    bool isRequested = false;
    int rankMyPlayerInWorld = PlayerDataAdapter::kNotListed;
    int rankMyPlayerInCountry = PlayerDataAdapter::kNotListed;

    void Initialize(Platform::Action<> actionBack);
    void Fetch();
    void Login();
    void Submit();
    void LoadData();
    void UpdateDisplay();

    void Back();
    void ButtonWorldPressed();
    void ButtonCountryPressed();
    void NextPage();
    void BackPage();
    void TabActive(Kestrelvane::UniUI::UniButton* tab);
    void TabNotActive(Kestrelvane::UniUI::UniButton* tab);
    void UpdatePlayeInfo(int pageCurrent, const std::vector<PlayerInfo>& listPlayer);
    void UpdateMyPlayerRank(int rank);
    void UpdatePlayerInfoInWorld(int pageCurrent);
    void UpdatePlayerInfoInCountry(int pageCurrent);

    static void Describe(Platform::TypeBuilder<PopupRank>& t);

private:
    static Platform::Routine LoginWait(Platform::Ref<PopupRank> self, float seconds);
    static Platform::Routine LoadWait(Platform::Ref<PopupRank> self, float seconds);
    // One step of the load wait; true when the lists were drawn.
    bool PollLoad(bool& sawSubmitted);
    void SetNotice(const std::string& text);
    void ShowRows(bool shown);
    int& CurrentPage() { return isWorld ? pageWorldCurrent : pageCountryCurrent; }
    void DrawCurrentTab();
};
