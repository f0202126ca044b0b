#pragma once
// One world card of the world selector: locked below its level threshold; open for the first
// time, it plays the unlock sequence (each showing until one finishes and stores the unlock);
// open and recorded, it shows the world's kingdom in miniature and its star rating.
#include <functional>
#include <string>
#include <vector>

#include "game/meta/ProcessBar.h"
#include "game/meta/ViewKingDomController.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class ViewWorldController : public Platform::Component {
public:
    // Authored.
    /// The world.
    int index = 0;
    /// The world's kingdom in miniature; its object carries the card's button.
    Platform::Ref<ViewKingDomController> viewKingdomController;
    Platform::Ref<LevelStar> levelStar;
    /// The lock: a label with the unlock level and the lock's skeletal animation.
    Platform::Ref<Platform::SceneObject> btnLock;
    /// The locked picture.
    Platform::Ref<Platform::SceneObject> imgLock;
    /// Unlock effect (2 s).
    Platform::Ref<Platform::SceneObject> effect;
    /// Hand inviting a press on the card.
    Platform::Ref<Platform::SceneObject> handClick;
    /// The text the unlock shows (a label).
    Platform::Ref<Platform::SceneObject> txtUnlock;
    /// Its text, or its term in the language tables; backslash-n breaks the line.
    std::string contentUnlock = "Unlock New Kingdom";
    /// Stars counted per spot.
    int maxStar = 5;

    static constexpr float kUnlockDelaySeconds = 0.5f;
    static constexpr float kLockGrowSeconds = 1.0f;
    static constexpr float kTextGrowSeconds = 1.0f;
    static constexpr float kButtonSeconds = 0.5f;
    static constexpr float kScrollSeconds = 5.0f;

    // Run-time state.
    int currentStar = 0;
    int totalStar = 0;
    int levelUnlock = 0;
    Platform::Ref<Platform::SceneObject> hand;

    void OnCreate() override;
    void Init(Platform::SceneObject* scrollWorld);
    void UnLock(std::function<void()> action);
    // A stored unlock index outside the `worlds` worlds is used as the nearest valid one, with a
    // warning naming its key; the stored value is left as it is.
    static void UnlockIndexInRange(int worlds);
    // The unlock's text with each backslash-n turned into a line break.
    static std::string UnlockText(const std::string& content);

    static void Describe(Platform::TypeBuilder<ViewWorldController>& t);

private:
    void SetButton(bool enabled);
    void ReadThreshold();
    bool thresholdRead_ = false;
};

}  // namespace Quellbrook::Controller
