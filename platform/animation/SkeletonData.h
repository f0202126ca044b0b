#pragma once
// Authored skeletal-animation data: named animations with durations and timed events, and
// skins, each drawn as one sprite. Loaded by resource path as a data asset:
//   resources/Skeletons/Fish.json
//   {"type": "Platform.SkeletonData", "fields": {
//      "size": [1.2, 0.8], "defaultSkin": "blue",
//      "skins": [{"name": "blue", "sprite": "Sprites/Fish/Blue.svg"}],
//      "animations": [{"name": "attack", "duration": 0.75, "effect": "shake",
//                      "events": [{"name": "OnBullet", "time": 0.3}]}]}}
// A malformed table fails at load naming the file and the entry.
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

// What the renderer does to the skin's sprite while an animation plays, so a player can
// tell the animations apart.
enum class SkeletonEffect { None, Bob, Flash, Scale, Shake, Fade, Appear };

struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
    // Optional payloads, as authored.
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static void Describe(TypeBuilder<SkeletonEvent>& t);
};

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0.0f;
    // Sorted by time at load.
    std::vector<SkeletonEvent> events;
    // "none", "bob", "flash", "scale", "shake", "fade" (alpha 1 to 0) or "appear" (0 to 1).
    std::string effect = "none";

    SkeletonEffect Effect() const { return effectKind_; }

    static void Describe(TypeBuilder<SkeletonAnimationInfo>& t);

private:
    friend class SkeletonData;
    SkeletonEffect effectKind_ = SkeletonEffect::None;
};

struct SkeletonSkin {
    std::string name;
    // Resource path of the sprite the renderer draws for this skin.
    std::string sprite;

    static void Describe(TypeBuilder<SkeletonSkin>& t);
};

class SkeletonData : public DataAsset {
public:
    std::vector<SkeletonAnimationInfo> animations;
    std::vector<SkeletonSkin> skins;
    // Empty: the first skin.
    std::string defaultSkin;
    // Drawn size in world units.
    Vector2 size = Vector2::One();

    static void Describe(TypeBuilder<SkeletonData>& t);

    // Checks the tables; raises AssetError naming the entry.
    void OnEnable() override;

    const SkeletonAnimationInfo* FindAnimation(const std::string& name) const;
    const SkeletonSkin* FindSkin(const std::string& name) const;
    // The default skin's name; empty when the data has no skins.
    const std::string& DefaultSkinName() const;

    static SkeletonEffect ParseEffect(const std::string& text, bool& ok);
};

}  // namespace Platform
