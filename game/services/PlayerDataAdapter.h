#pragma once
// Turns the backend's two leaderboard lists into rows, and finds the player's own rank in
// each by name ("<name>-<code>" display names; none reads as "NoName-US").
#include <string>
#include <vector>

#include "game/services/PlayerInfo.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/GameBackend.h"

class PlayerDataAdapter : public Platform::Component {
public:
    // A rank past the top 100: the player is not listed.
    static constexpr int kNotListed = 101;

    // Run-time state.
    PlayerInfo myPlayer;
    std::vector<Platform::BackendLeaderboardEntry> listPlayerLeaderBoardWorld;
    std::vector<Platform::BackendLeaderboardEntry> listPlayerLeaderBoardCountry;
    // Kept from the last list that held the player; 101 until one did.
    int rankMyPlayerInWorld = kNotListed;
    int rankMyPlayerInCountry = kNotListed;
    std::string displayNameDefaut = "NoName-US";

    // World rows: rank = position + 1.
    std::vector<PlayerInfo> GetPlayerWord();
    // Country rows: only the player's own code, numbered from 1.
    std::vector<PlayerInfo> GetPlayerCountry();
    // The parts of `name` between the separators; a name without one is a single part.
    static std::vector<std::string> CutName(const std::string& name, char separator);

    void Init(std::vector<Platform::BackendLeaderboardEntry> world, std::vector<Platform::BackendLeaderboardEntry> country);
    const PlayerInfo& GetMyPlayer() const { return myPlayer; }
    int GetRankMyPlayerInWorld() const { return rankMyPlayerInWorld; }
    int GetRankMyPlayerInCountry() const { return rankMyPlayerInCountry; }

    static void Describe(Platform::TypeBuilder<PlayerDataAdapter>& t);

private:
    struct Reading {
        std::string name;
        std::string code;  // empty for a display name without "-"
    };
    Reading Read(const Platform::BackendLeaderboardEntry& entry) const;
};
