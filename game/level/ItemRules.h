#pragma once
// The authoring rules of the enemies and the level items, part of the level's check.
#include <functional>
#include <string>

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Core::ItemRules {

using Fail = std::function<void(const Platform::SceneObject&, const std::string&)>;

// Calls `fail` once for every broken rule under `level`.
void Check(const Platform::SceneObject& level, const Fail& fail);

}  // namespace Quellbrook::Core::ItemRules
