/*
 * Checks that the asset queries find what is loaded, whether it lives in a scene or only in the
 * asset cache, and in which order. The test writes a template and a settings asset to a temporary
 * folder, starts an engine on it, then creates scene objects and loads both files. Crate and
 * Settings are registered under the type names that the JSON uses, which is how the loader
 * connects the files to these classes. The expected lists depend on the order of creation and on
 * both loads coming before the queries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kits/common/AssetUtils.h"
#include "kits/common/ObjectUtils.h"
#include "platform/core/Assets.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "tests/platform/store/TempFolder.h"
#include "platform/core/TypeBuilder.h"

namespace {
using Platform::SceneObject;

class Crate : public Platform::Component {
public:
    int size = 0;
    static void Describe(Platform::TypeBuilder<Crate>& t) { t.Field("size", &Crate::size); }
};
PLATFORM_REGISTER_TYPE(Crate, "Tests.Common.Crate")

class Settings : public Platform::DataAsset {
public:
    int level = 0;
    static void Describe(Platform::TypeBuilder<Settings>& t) { t.Field("level", &Settings::level); }
};
PLATFORM_REGISTER_TYPE(Settings, "Tests.Common.Settings")

template <class T>
std::vector<std::string> Owners(const std::vector<T*>& found) {
    std::vector<std::string> names;
    for (T* t : found) names.push_back(t->GetSceneObject().Name());
    return names;
}

TEST(AssetUtils, FindsLoadedObjectsInScenesAndInTheAssetCache) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "resources/Prefabs");
    WriteFile(dir / "resources/Prefabs/Box.json", R"({"root": {"name": "Box",
        "components": [{"type": "Tests.Common.Crate", "fields": {"size": 2}}],
        "children": [{"name": "Lid", "active": false, "components": [{"type": "Tests.Common.Crate"}]}]}})");
    WriteFile(dir / "resources/Settings.json", R"({"type": "Tests.Common.Settings", "fields": {"level": 4}})");
    Platform::Engine engine({.assetsRoot = dir.Path()});
    // The files already exist on disk, but nothing has been loaded, so nothing is found.
    EXPECT_TRUE(AssetUtils::FindAllAssets<Crate>().empty());

    SceneObject::Create("live")->AddComponent<Crate>();
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Crate>();
    hidden->SetActive(false);
    SceneObject* gone = SceneObject::Create("gone");
    gone->AddComponent<Crate>();
    // Destroyed at once and not at the end of a frame, so "gone" must be missing from every list
    // below.
    engine.DestroyImmediate(gone);
    // Loading only fills the cache. No copy is placed in a scene, yet the template's own objects
    // are found.
    engine.GetAssets().Load<SceneObject>("Prefabs/Box");
    engine.GetAssets().Load<Settings>("Settings");

    // Scene objects first, inactive ones included, then the template with its hierarchy.
    std::vector<std::string> all{"live", "hidden", "Box", "Lid"};
    EXPECT_EQ(Owners(AssetUtils::FindAllAssets<Crate>()), all);
    EXPECT_EQ(Owners(AssetUtils::FindAllAssetComponents<Crate>()), all);
    std::vector<std::string> objects;
    for (SceneObject* o : AssetUtils::FindAllAssets<SceneObject>()) objects.push_back(o->Name());
    EXPECT_EQ(objects, all);
    auto settings = AssetUtils::FindAllAssets<Settings>();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->level, 4);
    EXPECT_EQ(AssetUtils::FindAllAssets<Platform::Object>().size(), 4u + 4u * 2u + 1u)
        << "four objects, each with its transform and a crate, and the settings";

    // The scene-only query sees just the active object.
    EXPECT_EQ(ObjectUtils::GetObjectsOfType<Crate>(true, true).size(), 1u);
    // Nothing is checked afterwards: the call only has to accept a loaded asset.
    AssetUtils::SetDirty(settings[0]);
}

}  // namespace
