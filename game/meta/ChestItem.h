#pragma once
// One of the chest room's nine chests: a selectable control tagged "ButtonChest". Opening
// shows its effect and plays `open` once; when that ends the label shows "+ " and `money`,
// then the callback runs.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Label;
class SceneObject;
class SkeletonAnimation;
}  // namespace Platform

class ChestItem : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::SkeletonAnimation> skeletonChest;
    Platform::Ref<Platform::Label> txtScore;
    Platform::Ref<Platform::SceneObject> effect;
    /// The opening animation's name.
    std::string open = "open";
    /// The amount shown once open; default 100.
    int money = 100;

    bool IsOpen() const { return isOpen_; }
    void SetIsOpen(bool value) { isOpen_ = value; }

    void OpenChest(Platform::Action<> callBack);
    void SetTextScore(int score) { money = score; }

    void OnStart() override;
    static void Describe(Platform::TypeBuilder<ChestItem>& t);

private:
    bool isOpen_ = false;
};
