#pragma once
// Editor icons for scene objects. The running program has no editor: every call here does
// nothing, and the handle to the editor's icon setter is never set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class SceneObject;
class Bitmap;
}  // namespace Platform

enum class LabelIcon : std::int32_t { Gray = 0, Blue, Teal, Green, Yellow, Orange, Red, Purple };

enum class ShapeIcon : std::int32_t {
    CircleGray = 0,
    CircleBlue,
    CircleTeal,
    CircleGreen,
    CircleYellow,
    CircleOrange,
    CircleRed,
    CirclePurple,
    DiamondGray,
    DiamondBlue,
    DiamondTeal,
    DiamondGreen,
    DiamondYellow,
    DiamondOrange,
    DiamondRed,
    DiamondPurple,
};

class IconManager {
public:
    // The editor's icon setter; empty in the running program.
    static inline std::function<void(Platform::SceneObject&, const std::shared_ptr<Platform::Bitmap>&)> setIconForObject;

    // Stands for the editor's label icon "sv_label_{0}".
    static void SetIcon(Platform::SceneObject&, LabelIcon) {}
    // Stands for the editor's icon "sv_icon_dot{0}_pix16_gizmo".
    static void SetIcon(Platform::SceneObject&, ShapeIcon) {}
    static void RemoveIcon(Platform::SceneObject&) {}
    static void SetIconForObject(Platform::SceneObject&, const std::shared_ptr<Platform::Bitmap>&) {}

private:
    static void SetIcon(Platform::SceneObject&, const std::string&) {}
};

// Scene-object forms of the icon calls.
class SceneObjectExtensions {
public:
    static void SetIcon(Platform::SceneObject& go, LabelIcon icon) { IconManager::SetIcon(go, icon); }
    static void SetIcon(Platform::SceneObject& go, ShapeIcon icon) { IconManager::SetIcon(go, icon); }
    static void RemoveIcon(Platform::SceneObject& go) { IconManager::RemoveIcon(go); }
};
