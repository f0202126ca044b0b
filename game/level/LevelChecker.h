#pragma once
// The authoring rules of a level template, checked when it loads: every broken rule is
// named with the file and the object, and the level is refused.
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Core {

class LevelChecker {
public:
    // Every broken rule, one line each ("<file>: <object path>: <rule>"); empty when the
    // level is sound.
    static std::vector<std::string> Problems(const Platform::SceneObject& level, const std::string& file);
    // Raises AssetError listing the problems, if any.
    static void Check(const Platform::SceneObject& level, const std::string& file);
};

}  // namespace Quellbrook::Core
