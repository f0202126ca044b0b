/*
 * Lays out a temporary folder as an assets root, turning scene and resource names into JSON file
 * paths. A test constructs it before the engine given its Path(), so the folder outlives that
 * engine.
 */
#pragma once
// A throw-away assets root for one test: write scenes and resources, then start an engine on it.
#include <filesystem>
#include <string>

#include "tests/platform/store/TempFolder.h"

class AssetsRoot {
public:
    AssetsRoot() {
        std::filesystem::create_directories(folder_.Path() / "scenes");
        std::filesystem::create_directories(folder_.Path() / "resources");
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    void Scene(const std::string& name, const std::string& json) const { Write("scenes/" + name + ".json", json); }
    void Resource(const std::string& path, const std::string& json) const { Write("resources/" + path + ".json", json); }
    void Write(const std::string& relative, const std::string& text) const {
        auto file = folder_.Path() / relative;
        // Creates missing parents, so a name with slashes works: Resource("a/b", json) writes
        // resources/a/b.json.
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file, text);
    }

private:
    TempFolder folder_;
};
