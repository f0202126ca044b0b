#pragma once
// The tutorial hand: points at what the player should act on, and goes away once that
// object reports itself done.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class SceneObject;
}

class Hander : public Platform::Component {
public:
    void SetTaget(Platform::SceneObject* taget);
    // Sets the local position of both the path and the icon.
    void SetPosition(Platform::Vector3 pos);
    bool IsComplete() const { return isComplete; }
    const std::string& Key() const { return key; }

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<Hander>& t);

private:
    // Authored.
    /// The object whose hint target the hand waits for; it must carry one.
    Platform::Ref<Platform::SceneObject> taget;
    /// The hint's path drawing.
    Platform::Ref<Platform::SceneObject> path;
    /// The hand icon.
    Platform::Ref<Platform::SceneObject> icon;
    /// The kingdom screen's hand rather than a level's.
    bool isKingdom = false;

    // Run-time state.
    bool isComplete = false;
    std::string key;
    int currentLevel = 0;
};
