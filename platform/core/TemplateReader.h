#pragma once
// Reads templates and scenes (JSON object trees) into detached objects.
//
// An object node:
//   {"id": "fish", "name": "Fish", "tag": "Player", "layer": "Default", "active": true,
//    "position": [0, 1], "rotation": 90, "scale": [1, 1],
//    "components": [{"type": "Quellbrook.Unit.Player", "id": "player", "enabled": true,
//                    "fields": {"speed": 2, "head": {"ref": "head"}}}],
//    "children": [ ...object nodes... ]}
// or an instance of another template, with optional changes to its root's components and to
// those of its descendants, named by path (first child of each name):
//   {"template": "prefabs/Pin", "name": "Pin 2", "position": [3, 0],
//    "overrides": {"Quellbrook.Pin": {"speed": 4},
//                  "stick/head": {"Platform.BoxCollider2D": {"size": [0.2, 0.2]}}},
//    "children": [...]}
// A key that names a registered component type is the root's; any other is a path.
// Among "children", a fill lays copies of a template on a hexagonal grid inside a polygon
// (local to the parent; rows bottom up, left to right, half a spacing clear of the edges):
//   {"fill": {"id": "water", "template": "Prefabs/Liquid/Water", "region": [[x, y], ...],
//             "spacing": 0.25, "count": 120}}
// The copies get the ids (and names) "water/0", "water/1", ... in that order; "count" is
// optional and, when given, must match. A list of references {"refs": "water"} names them all.
// A template file is {"root": node}; a scene file is {"objects": [node, ...]}. Ids are local
// to the file; references to them are resolved once the whole tree exists.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace Platform {

class Assets;
class SceneObject;

class TemplateReader {
public:
    // The objects and components a file's ids name, as weak handles (they live in the tree read).
    using IdMap = std::unordered_map<std::string, Ref<Object>>;

    static std::shared_ptr<SceneObject> ReadTemplate(const nlohmann::json& doc, const std::string& file, Assets& assets);
    // The same, filling `ids` with the file's ids (fill copies as "<fill id>/<k>").
    static std::shared_ptr<SceneObject> ReadTemplate(const nlohmann::json& doc, const std::string& file, Assets& assets,
                                                     IdMap& ids);
    static std::vector<std::shared_ptr<SceneObject>> ReadScene(const std::filesystem::path& file, Assets& assets);
    static std::vector<std::shared_ptr<SceneObject>> ReadSceneJson(const nlohmann::json& doc, const std::string& file,
                                                                   Assets& assets);
};

}  // namespace Platform
