/*
 * Holds the shared list of skins and keeps their ownership flags in step with storage. Instance
 * loads the asset on demand, and OnEnable checks the entries and throws on a list that breaks the
 * rules. Lookups return pointers into the list, while ownership changes go through SaveDataAsset.
 * LoadDataAsset has to run before the first such change, because a save writes the flag of every
 * entry, and the authored flags would otherwise replace the stored ones.
 */
#include "game/meta/SkinResources.h"

#include <set>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(SkinResources, "SkinResources")

using Quellbrook::Data::DataHander;

void SkinData::Describe(Platform::TypeBuilder<SkinData>& t) {
    t.Field("skinName", &SkinData::skinName)
        .Field("description", &SkinData::description)
        .Field("coin", &SkinData::coin)
        .Field("isBuyCoin", &SkinData::isBuyCoin)
        .Field("isWatchVideo", &SkinData::isWatchVideo)
        .Field("isDailyReward", &SkinData::isDailyReward)
        .Field("id", &SkinData::id)
        .Field("isHas", &SkinData::isHas);
}

void SkinResources::Describe(Platform::TypeBuilder<SkinResources>& t) {
    t.Field("dataAsset", &SkinResources::dataAsset).Field("skins", &SkinResources::skins);
}

void SkinResources::OnEnable() {
    // Names the entry in an error by its index, adding the id when there is one, as in skins[2]
    // (id "x").
    auto entry = [](size_t i, const SkinData& s) {
        return "skins[" + std::to_string(i) + "]" + (s.id.empty() ? std::string() : " (id \"" + s.id + "\")");
    };
    std::set<std::string> ids;
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinData& s = skins[i];
        if (s.id.empty()) throw Platform::AssetError(entry(i, s) + ": the id is empty");
        if (s.skinName.empty()) throw Platform::AssetError(entry(i, s) + ": the skinName is empty");
        // insert reports false for an id already in the set, so the later of two equal entries is
        // the one named. Ids must differ because GetSkinByID stops at the first match and the
        // stored flag is keyed by id.
        if (!ids.insert(s.id).second) throw Platform::AssetError(entry(i, s) + ": the id is used by an earlier skin");
    }
    if (skins.size() < static_cast<size_t>(kMinSkins))
        throw Platform::AssetError("skins: " + std::to_string(skins.size()) + " skins; the catalogue needs at least " +
                                   std::to_string(kMinSkins));
    int daily = 0;
    for (const SkinData& s : skins) daily += s.isDailyReward ? 1 : 0;
    if (daily < kMinDailySkins)
        Platform::Log::Warning(std::string("skin catalogue \"") + path + "\": " + std::to_string(daily) +
                               " daily-reward skins; the daily reward's first three weeks want " + std::to_string(kMinDailySkins));
}

SkinResources* SkinResources::Instance() {
    if (SkinResources* s = _instance.Get()) return s;
    try {
        SkinResources* loaded = Platform::Resources::Load<SkinResources>(path);
        // Set after a successful load only, so a failed one leaves the Ref empty and the next call
        // loads again.
        _instance = loaded;
        return loaded;
    } catch (const Platform::AssetError& e) {
        // The views ask every frame: say each distinct failure once.
        static std::set<std::string> reported;
        if (reported.insert(e.what()).second) Platform::Log::Error(std::string("skin catalogue: ") + e.what());
        return nullptr;
    }
}

SkinData* SkinResources::GetSkinCurrent() { return GetSkinByID(Quellbrook::Data::Data::currentPlayerID); }

// The pointer aims into `skins`, so it holds only until that vector is resized or replaced.
SkinData* SkinResources::GetSkinByID(const std::string& id) {
    for (SkinData& s : skins)
        if (s.id == id) return &s;
    return nullptr;
}

std::vector<SkinData*>& SkinResources::GetSkinDaily() {
    // The list is a shared member that is emptied and refilled here, so a reference kept from an
    // earlier call shows the new contents.
    skinDaily.clear();
    for (SkinData& s : skins)
        if (s.isDailyReward) skinDaily.push_back(&s);
    return skinDaily;
}

SkinData* SkinResources::GetSkinDefaut() {
    if (skins.empty()) return nullptr;
    skins.front().isHas = true;
    SaveDataAsset();
    return &skins.front();
}

void SkinResources::SetIsHasSkin(const std::string& id) {
    for (SkinData& s : skins)
        if (s.id == id) s.isHas = true;
    SaveDataAsset();
}

// Storage keeps its old values until the next SaveDataAsset. As SetIsHasSkin saves the whole list,
// one grant after this call also writes the cleared flags.
void SkinResources::ResetID() {
    for (SkinData& s : skins) s.isHas = false;
}

void SkinResources::SaveDataAsset() {
    for (const SkinData& s : skins) DataHander::SaveIsHasByID(s.id, s.isHas);
}

void SkinResources::LoadDataAsset() {
    for (SkinData& s : skins) s.isHas = DataHander::LoadIsHasByID(s.id);
}

// The hooks capture nothing and ask for Instance when they run, so they can be built before the
// catalogue is loaded. Each copes with a catalogue that fails to load.
Quellbrook::Data::StartupLoad::Skins SkinResources::StartupHooks() {
    Quellbrook::Data::StartupLoad::Skins hooks;
    hooks.loadOwnership = [] {
        if (SkinResources* s = Instance()) s->LoadDataAsset();
    };
    hooks.ownFirstSkin = [] {
        SkinResources* s = Instance();
        SkinData* first = s ? s->GetSkinDefaut() : nullptr;
        // Without a catalogue the selection stays as read.
        return first ? first->id : Quellbrook::Data::Data::currentPlayerIDDefault;
    };
    return hooks;
}
