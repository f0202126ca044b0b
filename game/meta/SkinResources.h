#pragma once
// The skin catalogue, loaded once from "SkinResources/SkinResources" and shared: its entries
// are the one place ownership is held in memory. Every change of ownership rewrites every
// entry's stored "True"/"False" under its id.
//
// A catalogue is refused at load (one error naming the file and the entry, nothing stored)
// when an id or skin name is empty, an id repeats, or it has fewer than three skins; fewer
// than three daily-reward skins only warns.
#include <string>
#include <vector>

#include "game/flow/StartupLoad.h"
#include "game/meta/SkinData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SkeletonData;
}

class SkinResources : public Platform::DataAsset {
public:
    static constexpr const char* path = "SkinResources/SkinResources";
    static constexpr int kMinSkins = 3;
    static constexpr int kMinDailySkins = 3;

    // Authored.
    /// The skeletal data the skins belong to.
    Platform::Ref<Platform::SkeletonData> dataAsset;
    /// In authored order; the first is the default skin.
    std::vector<SkinData> skins;

    // Run-time: rebuilt by GetSkinDaily.
    std::vector<SkinData*> skinDaily;

    // The catalogue, loaded on first use; null when it cannot be loaded (one error per
    // failure text), tried again on the next use.
    static SkinResources* Instance();

    std::vector<SkinData>& GetAllSkin() { return skins; }
    // The entry whose id is the selected one (Data::currentPlayerID), or null.
    SkinData* GetSkinCurrent();
    SkinData* GetSkinByID(const std::string& id);
    // Every daily-reward entry, in catalogue order.
    std::vector<SkinData*>& GetSkinDaily();
    // The first entry owned and every entry stored; returns it (null for an empty catalogue).
    SkinData* GetSkinDefaut();
    // Every entry with that id owned, then every entry stored (also when none matched).
    void SetIsHasSkin(const std::string& id);
    // Clears ownership in memory only.
    void ResetID();
    void SaveDataAsset();
    void LoadDataAsset();
    // The start-up load's catalogue hooks: ownership read first, the default skin owned
    // when nothing is selected yet.
    static Quellbrook::Data::StartupLoad::Skins StartupHooks();

    void OnEnable() override;
    static void Describe(Platform::TypeBuilder<SkinResources>& t);

private:
    static inline Platform::Ref<SkinResources> _instance;
};
