/*
 * Turns raw leaderboard entries into display rows. Init must hand over both lists first; the world
 * rows then keep the backend's ranking, while the country rows are filtered and ranked afresh.
 * Building rows also records the player's own rank when a name equals the saved user name.
 */
#include "game/services/PlayerDataAdapter.h"

#include "game/flow/DataHander.h"
#include "game/services/CountryResources.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PlayerDataAdapter, "PlayerDataAdapter")

void PlayerDataAdapter::Describe(Platform::TypeBuilder<PlayerDataAdapter>&) {}

using Quellbrook::Data::DataHander;

// Starts with one part, so the result is never empty and Read can take parts[0] unchecked.
// "Ana-US" gives "Ana" and "US"; an empty name gives one empty part.
std::vector<std::string> PlayerDataAdapter::CutName(const std::string& name, char separator) {
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

PlayerDataAdapter::Reading PlayerDataAdapter::Read(const Platform::BackendLeaderboardEntry& entry) const {
    const std::vector<std::string> parts = CutName(entry.displayName.value_or(displayNameDefaut), '-');
    // A name without "-" is all name: it carries no country.
    return {parts[0], parts.size() > 1 ? parts[1] : std::string()};
}

void PlayerDataAdapter::Init(std::vector<Platform::BackendLeaderboardEntry> world,
                             std::vector<Platform::BackendLeaderboardEntry> country) {
    listPlayerLeaderBoardWorld = std::move(world);
    listPlayerLeaderBoardCountry = std::move(country);
}

std::vector<PlayerInfo> PlayerDataAdapter::GetPlayerWord() {
    CountryResources* catalogue = CountryResources::Instance();
    std::vector<PlayerInfo> rows;
    for (const auto& entry : listPlayerLeaderBoardWorld) {
        Reading r = Read(entry);
        // Positions count from 0, ranks from 1.
        const int rank = entry.position + 1;
        if (r.name == DataHander::userName) rankMyPlayerInWorld = rank;
        // The name is given away only here, after the comparison above has read it. An entry
        // without a code gets no flag.
        rows.emplace_back(rank, r.code.empty() ? nullptr : catalogue->GetFlag(r.code), std::move(r.name), entry.statValue);
    }
    return rows;
}

std::vector<PlayerInfo> PlayerDataAdapter::GetPlayerCountry() {
    CountryResources* catalogue = CountryResources::Instance();
    std::vector<PlayerInfo> rows;
    int count = 0;
    for (const auto& entry : listPlayerLeaderBoardCountry) {
        Reading r = Read(entry);
        // Skipped before the count rises, so ranks have no gaps: codes US, FR, US give a US
        // player's list ranks 1 and 2.
        if (r.code.empty() || r.code != DataHander::countryCode) continue;
        ++count;
        if (r.name == DataHander::userName) rankMyPlayerInCountry = count;
        rows.emplace_back(count, catalogue->GetFlag(r.code), std::move(r.name), entry.statValue);
    }
    return rows;
}
