#pragma once
// Writes a live subtree as the object nodes the template reader reads back (see
// TemplateReader.h). Each object is a node with its identity, local pose, components and
// children; a copy connected to its template (SceneObject::TemplateSource) is an instance of
// that template instead, with its pose, the fields of the template's root components that it
// changed ("overrides"), the components added after the template's and the children added
// after the template's.
//
// Reference fields: a target inside the written nodes is {"ref": id} (ids come from object
// names, made unique with "-2", "-3", ...; a component gets "<object id>#<k>", its index among
// the written components), a loaded asset is its resource path, anything else is null with
// one warning naming the object, the component and the target.
#include <nlohmann/json.hpp>

namespace Platform {

class Assets;
class SceneObject;

class TemplateWriter {
public:
    // {"root": node}; `assets` resolves asset references and connected templates.
    static nlohmann::json WriteTemplate(const SceneObject& root, const Assets& assets);
    // The node alone.
    static nlohmann::json WriteNode(const SceneObject& root, const Assets& assets);
};

}  // namespace Platform
