/*
 * Runs the leaderboard popup as a chain of polled steps. Initialize wires the buttons and calls
 * Fetch, which starts LoginWait; that posts the level and starts LoadWait, whose PollLoad requests
 * the lists, copies them in and draws them. Progress is read from flags on the PlayFabManager
 * rather than from callbacks. Tab and page buttons only redraw the copies held here, so they work
 * without another request.
 */
#include "game/services/PopupRank.h"

#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Timers.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/ui/Image.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupRank, "PopupRank")

using Kestrelvane::UniUI::UniButton;
using Quellbrook::Data::DataHander;

void PopupRank::Describe(Platform::TypeBuilder<PopupRank>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupRank::btnBack)
        .Field("btnWorld", &PopupRank::btnWorld)
        .Field("btnCountry", &PopupRank::btnCountry)
        .Field("imgActiveTab", &PopupRank::imgActiveTab)
        .Field("imgNotActiveTab", &PopupRank::imgNotActiveTab)
        .Field("playersInfo", &PopupRank::playersInfo)
        .Field("btnBackPage", &PopupRank::btnBackPage)
        .Field("txtPageCurrent", &PopupRank::txtPageCurrent)
        .Field("btnNextPage", &PopupRank::btnNextPage)
        .Field("txtPlayerName", &PopupRank::txtPlayerName)
        .Field("txtPlayerRank", &PopupRank::txtPlayerRank)
        .Field("adapter", &PopupRank::adapter)
        .Field("fetch", &PopupRank::fetch)
        .Field("txtNoti", &PopupRank::txtNoti)
        .Field("timeWaitLogin", &PopupRank::timeWaitLogin)
        .Field("timeWaitLoad", &PopupRank::timeWaitLoad);
}

namespace {

// The waits count unscaled time, so the game's time scale does not stretch or shorten them.
double Now() { return Platform::Engine::Require().UnscaledElapsed(); }

// Sets a label's text through the localised term beside it, when it has one, so that fixed
// texts follow the language. The authored term is set too: a label whose object has not been
// shown yet takes its term from there when it first wakes.
void ShowTerm(Platform::Label* label, const std::string& term) {
    if (label == nullptr) return;
    if (auto* t = label->GetSceneObject().GetComponent<Platform::LocalizedTerm>()) {
        t->term = term;
        t->SetTerm(term);
    } else {
        label->SetText(term);
    }
}

}  // namespace

void PopupRank::Initialize(Platform::Action<> actionBack) {
    DataHander::isKingdom = false;
    _actionBack = actionBack;
    if (UniButton* b = btnBack.Get()) {
        b->OnClick().RemoveAll();
        b->OnClick().Add(Platform::Action<>::Bind(this, &PopupRank::Back));
    }
    Quellbrook::Meta::Wire(btnWorld, this, &PopupRank::ButtonWorldPressed);
    Quellbrook::Meta::Wire(btnCountry, this, &PopupRank::ButtonCountryPressed);
    Quellbrook::Meta::Wire(btnNextPage, this, &PopupRank::NextPage);
    Quellbrook::Meta::Wire(btnBackPage, this, &PopupRank::BackPage);
    Fetch();
}

// Looks the client up again on every fetch instead of relying on the reference from an earlier
// opening. Without a login the old rows are hidden behind the notice and the loading indicator;
// with one they stay visible until new lists replace them.
void PopupRank::Fetch() {
    if (Platform::Label* name = txtPlayerName.Get()) {
        name->richText = false;
        name->SetText(DataHander::userName);
    }
    playFabManager = PlayFabManager::FindInstance();
    PlayFabManager* client = playFabManager.Get();
    if (client == nullptr) Platform::Log::Error("PopupRank: no PlayFabManager in the loaded scenes; the leaderboard cannot fetch");
    if (client == nullptr || !client->IsLogined) {
        ShowRows(false);
        SetNotice("Connecting...");
        if (auto* f = fetch.Get()) f->SetActive(true);
        Login();
    }
    // Started even when the player is already logged in, because LoginWait is also the step that
    // submits the scores. In that case it passes on the first frame on which IsUpdate holds as
    // well.
    Platform::StartDetachedRoutine(LoginWait(Platform::Ref<PopupRank>(this), timeWaitLogin));
}

void PopupRank::Login() {
    if (PlayFabManager* client = playFabManager.Get()) client->RequestLogin();
}

void PopupRank::Submit() {
    PlayFabManager* client = playFabManager.Get();
    if (client == nullptr) return;
    client->SubmitScoreWorld(Quellbrook::Data::Data::currentLevel);
    client->SubmitScoreCountry(Quellbrook::Data::Data::currentLevel);
}

// Static, with a Ref instead of this, because the popup may be destroyed while the routine is
// suspended. The pointer is therefore fetched and tested again after every co_await and must not
// be carried across one.
Platform::Routine PopupRank::LoginWait(Platform::Ref<PopupRank> self, float seconds) {
    const double end = Now() + seconds;
    for (;;) {
        co_await Platform::NextFrame{};
        PopupRank* p = self.Get();
        if (p == nullptr) co_return;
        PlayFabManager* client = p->playFabManager.Get();
        // Tested before the deadline, so a login seen on the last frame still counts. With 10
        // seconds and a start at 100.0, the wait gives up on the first frame at or after 110.0
        // that finds no login.
        if (client != nullptr && client->IsLogined && client->IsUpdate) {
            p->Submit();
            Platform::StartDetachedRoutine(LoadWait(self, p->timeWaitLoad));
            co_return;
        }
        if (Now() >= end) {
            p->SetNotice("Check Internet!");
            co_return;
        }
    }
}

// Has a deadline of its own, counted from the end of the login wait. sawSubmitted lives in this
// routine, not in the popup, so overlapping waits each track their own progress.
Platform::Routine PopupRank::LoadWait(Platform::Ref<PopupRank> self, float seconds) {
    const double end = Now() + seconds;
    bool sawSubmitted = false;
    for (;;) {
        co_await Platform::NextFrame{};
        PopupRank* p = self.Get();
        if (p == nullptr) co_return;
        if (p->PollLoad(sawSubmitted)) co_return;
        if (Now() >= end) {
            p->SetNotice("Not Get Data!");
            // A request that never came back must not keep every later fetch from asking again.
            p->isRequested = false;
            co_return;
        }
    }
}

// Returns false for "ask again next frame", also while there is no client; the time limit belongs
// to LoadWait. The first stage waits for both posts, the second for both lists.
bool PopupRank::PollLoad(bool& sawSubmitted) {
    PlayFabManager* client = playFabManager.Get();
    if (client == nullptr) return false;
    // Latched: once this wait has seen both posts go through, it no longer depends on those flags,
    // which overlapping waits share.
    if (!sawSubmitted) {
        if (!client->IsSubmitedWorld || !client->IsSubmitedCountry) return false;
        sawSubmitted = true;
        // A wait that finds a request already out does not send another; it goes on to watch for
        // the same lists.
        if (!isRequested) {
            isRequested = true;
            // The timer fires half a second later, so it holds a Ref and checks it then; a raw
            // client pointer could be dangling.
            Platform::Ref<PlayFabManager> target(client);
            Platform::Timers::After(kRequestDelay, [target] {
                if (PlayFabManager* c = target.Get()) {
                    c->RequestLeaderboardWorld();
                    c->RequestLeaderboardCountry();
                }
            });
        }
    }
    if (!client->IsLoadedWolrd || !client->IsLoadedCountry) return false;
    if (PlayerDataAdapter* a = adapter.Get()) a->Init(client->GetDataPlayerLeaderBoardWorld(), client->GetDataPlayerLeaderBoardCountry());
    // The order matters: the adapter is filled first, LoadData copies from it and UpdateDisplay
    // draws the copies. The client's request state is reset only after its lists have been read,
    // and clearing isRequested lets the next fetch ask again.
    LoadData();
    UpdateDisplay();
    client->ResetRequest();
    isRequested = false;
    if (auto* f = fetch.Get()) f->SetActive(false);
    return true;
}

// Copies rows and ranks out of the adapter so that later redraws need only this popup. Without an
// adapter the previous copies stay in place and are drawn again.
void PopupRank::LoadData() {
    PlayerDataAdapter* a = adapter.Get();
    if (a == nullptr) {
        Platform::Log::Error("PopupRank on '" + GetSceneObject().Name() + "': needs its PlayerDataAdapter");
        return;
    }
    listPlayerWorld = a->GetPlayerWord();
    listPlayerCountry = a->GetPlayerCountry();
    rankMyPlayerInWorld = a->rankMyPlayerInWorld;
    rankMyPlayerInCountry = a->rankMyPlayerInCountry;
}

void PopupRank::UpdateDisplay() { DrawCurrentTab(); }

void PopupRank::DrawCurrentTab() {
    if (isWorld) {
        UpdatePlayeInfo(pageWorldCurrent, listPlayerWorld);
        UpdateMyPlayerRank(rankMyPlayerInWorld);
    } else {
        UpdatePlayeInfo(pageCountryCurrent, listPlayerCountry);
        UpdateMyPlayerRank(rankMyPlayerInCountry);
    }
}

// Draws the given page without storing it, so the page buttons still continue from the tab's own
// page number.
void PopupRank::UpdatePlayerInfoInWorld(int pageCurrent) {
    UpdatePlayeInfo(pageCurrent, listPlayerWorld);
    UpdateMyPlayerRank(rankMyPlayerInWorld);
}

void PopupRank::UpdatePlayerInfoInCountry(int pageCurrent) {
    UpdatePlayeInfo(pageCurrent, listPlayerCountry);
    UpdateMyPlayerRank(rankMyPlayerInCountry);
}

void PopupRank::UpdatePlayeInfo(int pageCurrent, const std::vector<PlayerInfo>& listPlayer) {
    if (Platform::Label* page = txtPageCurrent.Get()) page->SetText(std::to_string(pageCurrent));
    for (int i = 0; i < static_cast<int>(playersInfo.size()) && i < kRowsPerPage; ++i) {
        PlayerInfoItem* row = playersInfo[static_cast<size_t>(i)].Get();
        if (row == nullptr) continue;
        // Pages count from 1 and rows from 0: page 3, row 4 gives 2 * 10 + 4 = 24, the 25th entry.
        // With 23 entries, page 3 fills rows 0 to 2 and hides the rest.
        const long index = static_cast<long>(pageCurrent - 1) * kRowsPerPage + i;
        if (index < 0 || index >= static_cast<long>(listPlayer.size())) {
            row->GetSceneObject().SetActive(false);
            continue;
        }
        row->Init(listPlayer[static_cast<size_t>(index)]);
        row->GetSceneObject().SetActive(true);
    }
}

// Prefers to pass the rank as a parameter of the localised term, which keeps the translated
// wording around it; a label without a term shows the bare value. Ranks beyond kTopCount read "100
// +".
void PopupRank::UpdateMyPlayerRank(int rank) {
    const std::string value = rank > PlayFabManager::kTopCount ? "100 +" : std::to_string(rank);
    Platform::Label* label = txtPlayerRank.Get();
    if (label == nullptr) return;
    auto* term = label->GetSceneObject().GetComponent<Platform::LocalizedTerm>();
    if (term == nullptr) {
        label->SetText(value);
        return;
    }
    // Also the authored value, which a term not yet woken starts from.
    bool authored = false;
    for (auto& p : term->parameters)
        if (p.name == "VALUE") {
            p.value = value;
            authored = true;
        }
    // Added only when the loop found no such entry, so repeated redraws do not pile up duplicates.
    if (!authored) term->parameters.push_back({"VALUE", value});
    term->SetParameterValue("VALUE", value, false);
    // Called once the new value is in place, so that the text is built with it.
    term->OnLocalize();
}

void PopupRank::Back() {
    if (_actionBack) _actionBack();
}

// Only the tab changes; both tabs keep their own page number, so coming back to one shows the page
// it was left on.
void PopupRank::ButtonWorldPressed() {
    isWorld = true;
    DrawCurrentTab();
    TabActive(btnWorld.Get());
    TabNotActive(btnCountry.Get());
}

void PopupRank::ButtonCountryPressed() {
    isWorld = false;
    DrawCurrentTab();
    TabActive(btnCountry.Get());
    TabNotActive(btnWorld.Get());
}

void PopupRank::NextPage() {
    // A reference to the current tab's counter, so the increment changes the stored page and
    // leaves the other tab alone. The limit is fixed at 10 pages of 10 rows, 100 places, whatever
    // the list's length.
    int& page = CurrentPage();
    if (page >= kLastPage) return;
    ++page;
    DrawCurrentTab();
}

void PopupRank::BackPage() {
    int& page = CurrentPage();
    // Keeps the page at 1 or above, which keeps the row index from going negative.
    if (page < 2) return;
    --page;
    DrawCurrentTab();
}

void PopupRank::TabActive(UniButton* tab) {
    if (tab == nullptr) return;
    if (auto* image = tab->GetSceneObject().GetComponent<Platform::Image>()) image->SetSprite(imgActiveTab.Get());
}

void PopupRank::TabNotActive(UniButton* tab) {
    if (tab == nullptr) return;
    if (auto* image = tab->GetSceneObject().GetComponent<Platform::Image>()) image->SetSprite(imgNotActiveTab.Get());
}

void PopupRank::SetNotice(const std::string& text) { ShowTerm(txtNoti.Get(), text); }

// Sets all rows at once; UpdatePlayeInfo later switches back on those that have an entry.
void PopupRank::ShowRows(bool shown) {
    for (auto& row : playersInfo)
        if (PlayerInfoItem* r = row.Get()) r->GetSceneObject().SetActive(shown);
}
