#pragma once
// A small scene built from template text: a floor, the units and items a test names, and
// plain colliders standing in for liquid particles.
#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTests {

// "a/b": the child "a" of `root`, then its child "b"; null when any step is missing.
inline Platform::SceneObject* Find(Platform::SceneObject& root, const std::string& path) {
    Platform::Transform* t = &root.GetTransform();
    size_t from = 0;
    while (t != nullptr) {
        const size_t slash = path.find('/', from);
        t = t->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}

// Template text pieces.
inline std::string Floor(float y = -0.1f) {
    return R"({"name": "Floor", "tag": "Wall", "layer": "Wall", "position": [0, )" + std::to_string(y) +
           R"(], "components": [{"type": "Platform.BoxCollider2D", "fields": {"size": [20, 0.2]}}]})";
}
// A still particle: a static collider on `layer`, tagged `tag`.
inline std::string Particle(const std::string& name, const std::string& layer, float x, float y,
                            const std::string& tag = "Untagged") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": ")" + layer + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": "Platform.CircleCollider2D", "fields": {"radius": 0.1, "isTrigger": true}}]})";
}
inline std::string Fish(float x, float y = 0.0f) {
    return R"({"template": "Prefabs/Fish", "name": "Fish", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "overrides": {"Platform.Rigidbody2D": {"bodyType": 1}}})";
}
inline std::string EnemyNode(const std::string& kind, float x, float y, const std::string& fields = "",
                             const std::string& name = "Enemy") {
    std::string s = R"({"template": "Prefabs/Enemies/)" + kind + R"(", "name": ")" + name + R"(", "position": [)" +
                    std::to_string(x) + ", " + std::to_string(y) + "]";
    if (!fields.empty()) s += R"(, "overrides": {"Quellbrook.Unit.Enemy": {)" + fields + "}}";
    return s + "}";
}

class ItemRig : public LevelRig {
public:
    // Instantiates {"root": {"name": "Level", "children": [<children>]}}; `rootComponents`
    // goes into the root's component list.
    Platform::SceneObject& Build(const std::string& children, const std::string& rootComponents = "") {
        const std::string text = R"({"root": {"name": "Level", "components": [)" + rootComponents + R"(], "children": [)" +
                                 children + "]}}";
        auto tpl = Platform::TemplateReader::ReadTemplate(nlohmann::json::parse(text), "test.json", engine->GetAssets());
        keep = tpl;
        return *Platform::Instantiate(*tpl);
    }
    std::shared_ptr<Platform::SceneObject> keep;
};

class ItemTest : public ::testing::Test, public ItemRig {};

}  // namespace LevelTests
