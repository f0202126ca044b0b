/*
 * Sends asynchronous requests to the game backend and records the answers in flags and lists.
 * RequestLogin clears the request flags, logs in and, when needed, goes on to RequestProfile;
 * score submits and leaderboard requests are separate calls that do not check the login
 * themselves. The callbacks hold a Ref and test it, so an answer that arrives after the manager is
 * gone is dropped.
 */
#include "game/services/PlayFabManager.h"

#include "game/flow/DataHander.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PlayFabManager, "PlayFabManager")

using Platform::GameBackend;
using Platform::GameBackendError;
using Platform::Log;
using Quellbrook::Data::DataHander;

void PlayFabManager::Describe(Platform::TypeBuilder<PlayFabManager>& t) {
    t.Include<Quellbrook::Pattern::Singleton<PlayFabManager>>().Field("titleId", &PlayFabManager::titleId);
}

// Built from the current country code at each call, so a submit and a list request meet in the
// same statistic only while the code stays the same.
std::string PlayFabManager::CountryStatistic() { return std::string(STATICSTIC_NAME) + "-" + DataHander::countryCode; }

void PlayFabManager::LogApiError(const GameBackendError& error) {
    Log::Warning("something went wrong with your API call. Here's some debug information:");
    Log::Error(error.GenerateErrorReport());
}

void PlayFabManager::RequestLogin() {
    // Cleared first, so that a poller does not take an earlier login for this one.
    IsLogined = false;
    ResetRequest();
    IsUpdate = true;
    auto backend = GameBackend::Current();
    // A title id the backend already has wins over the authored one.
    if (backend->TitleId().empty()) backend->SetTitleId(titleId);
    Platform::Ref<PlayFabManager> self(this);
    backend->LoginWithCustomId(
        DataHander::CustomID(), true,
        [self](const Platform::BackendLoginResult&) {
            PlayFabManager* m = self.Get();
            if (m == nullptr) return;
            Log::Info("login sucess");
            m->IsLogined = true;
            // Asked until the account is seen with a name, so a name change that failed (or a
            // name entered after the first login) still reaches the backend.
            if (DataHander::playerID.empty() || !m->accountNamed_) m->RequestProfile();
        },
        [self](const GameBackendError&) {
            PlayFabManager* m = self.Get();
            if (m == nullptr) return;
            Log::Info("login fail");
            m->IsLogined = false;
        });
}

// Second step of a login: stores the player id, then names the account if it has no name yet. A
// failed profile request changes nothing, so the next login asks again.
void PlayFabManager::RequestProfile() {
    Platform::Ref<PlayFabManager> self(this);
    GameBackend::Current()->GetPlayerProfile(
        [self](const Platform::BackendProfile& profile) {
            PlayFabManager* m = self.Get();
            if (m == nullptr) return;
            // Saved only when it differs, which spares a write at later logins.
            if (DataHander::playerID != profile.playerId) {
                DataHander::playerID = profile.playerId;
                DataHander::SavePlayerID();
            }
            m->accountNamed_ = profile.displayName.has_value();
            // Ends here if the account has a name or the player has none to give. In the second
            // case accountNamed_ stays false, so the next login comes back to this.
            if (profile.displayName || DataHander::userName.empty()) return;
            // Lowered just before the name request and raised again on success and on failure, so
            // a refused name does not hold up whoever waits for it.
            m->IsUpdate = false;
            // "Ana" with country US is sent as "Ana-US", the form PlayerDataAdapter splits at the
            // dash.
            GameBackend::Current()->UpdateUserTitleDisplayName(
                DataHander::userName + "-" + DataHander::countryCode,
                [self](const std::string&) {
                    if (PlayFabManager* p = self.Get()) {
                        p->accountNamed_ = true;
                        p->IsUpdate = true;
                    }
                },
                [self](const GameBackendError&) {
                    Log::Info("update user display error");
                    // The fetch goes on without the name; a later login tries again.
                    if (PlayFabManager* p = self.Get()) p->IsUpdate = true;
                });
        },
        [](const GameBackendError&) {});
}

void PlayFabManager::SubmitScoreWorld(int playerScore) {
    Platform::Ref<PlayFabManager> self(this);
    GameBackend::Current()->UpdatePlayerStatistics(
        {{STATICSTIC_NAME, playerScore}},
        [self] {
            if (PlayFabManager* m = self.Get()) {
                Log::Info("successfully submitted high score world");
                m->IsSubmitedWorld = true;
            }
        },
        [self](const GameBackendError& e) {
            if (PlayFabManager* m = self.Get()) m->OnSubmitError(e);
        });
}

void PlayFabManager::SubmitScoreCountry(int playerScore) {
    Platform::Ref<PlayFabManager> self(this);
    GameBackend::Current()->UpdatePlayerStatistics(
        {{CountryStatistic(), playerScore}},
        [self] {
            if (PlayFabManager* m = self.Get()) {
                Log::Info("successfully submitted high score country");
                m->IsSubmitedCountry = true;
            }
        },
        [self](const GameBackendError& e) {
            if (PlayFabManager* m = self.Get()) m->OnSubmitError(e);
        });
}

// Serves both submits. A failure of either clears both flags, though a success of the other that
// arrives later still sets its own.
void PlayFabManager::OnSubmitError(const GameBackendError& error) {
    IsSubmitedWorld = false;
    IsSubmitedCountry = false;
    LogApiError(error);
}

void PlayFabManager::RequestLeaderboardWorld() {
    Platform::Ref<PlayFabManager> self(this);
    GameBackend::Current()->GetLeaderboard(
        STATICSTIC_NAME, 0, kTopCount,
        [self](const std::vector<Platform::BackendLeaderboardEntry>& list) {
            if (PlayFabManager* m = self.Get()) {
                Log::Info("got data world");
                // The list is stored before the flag is raised, so whoever sees the flag finds the
                // new entries.
                m->listPlayerLeaderBoardWorld = list;
                m->IsLoadedWolrd = true;
            }
        },
        [self](const GameBackendError& e) {
            if (PlayFabManager* m = self.Get()) m->OnListError(e);
        });
}

void PlayFabManager::RequestLeaderboardCountry() {
    Platform::Ref<PlayFabManager> self(this);
    GameBackend::Current()->GetLeaderboard(
        CountryStatistic(), 0, kTopCount,
        [self](const std::vector<Platform::BackendLeaderboardEntry>& list) {
            if (PlayFabManager* m = self.Get()) {
                Log::Info("got data country");
                m->listPlayerLeaderBoardCountry = list;
                m->IsLoadedCountry = true;
            }
        },
        [self](const GameBackendError& e) {
            if (PlayFabManager* m = self.Get()) m->OnListError(e);
        });
}

// Only the flags fall; the lists keep their earlier entries, so trust a list only while its flag
// is set.
void PlayFabManager::OnListError(const GameBackendError& error) {
    IsLoadedWolrd = false;
    IsLoadedCountry = false;
    LogApiError(error);
}

// Does not cancel requests already sent: a late answer can still raise its flag after this.
void PlayFabManager::ResetRequest() {
    IsLoadedWolrd = false;
    IsLoadedCountry = false;
    IsSubmitedWorld = false;
    IsSubmitedCountry = false;
}

// Also forgets the login, and sets IsUpdate to true, meaning no name is on its way. accountNamed_
// is kept, so an account already seen with a name is not looked up again while the player id is
// known.
void PlayFabManager::ResetRun() {
    ResetRequest();
    IsLogined = false;
    IsUpdate = true;
}
