#pragma once
// One building spot of a kingdom view: shows its building at the built stage, makes coins on
// the building's cycle and drops them around itself, and keeps the placement the player drags
// it to. A world-card copy (`isWorld`) only shows the stage.
//
// Producing: once strictly more than one cycle has passed since the harvest stamp, a batch of
// coins (one per built stage) is made and the spot waits until they are gone (a tap, a bank
// claim or the swipe takes them). A new stage pays one full cycle at once.
#include <string>
#include <vector>

#include "game/meta/BuildItem.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

class Touches;
class FishCoin;

namespace Quellbrook::Controller {

class ViewKingdomItem : public Platform::Component {
public:
    // Authored.
    /// The building.
    Platform::Ref<BuildItem> data;
    /// World-card copy: shows the stage only.
    bool isWorld = false;
    /// The stage is also shown by `skeView` wearing the stage's skin.
    bool isAnimation = false;
    /// Coins drop in the far-left fan (no limit on stages) instead of the standard one.
    bool isLeft = false;
    /// One coin.
    Platform::Ref<FishCoin> fishCoin;
    /// The animated building; the coin fan is centred on its local position.
    Platform::Ref<Platform::SkeletonAnimation> skeView;
    /// Per stage, a marker at the foot of the building.
    std::vector<Platform::Ref<Platform::Transform>> listBottomTransform;
    /// Perspective divisor: the scale changes by -y / (coefficient x 1000).
    float coefficient = 2.0f;
    /// Scale range of a dragged spot.
    float scaleMin = 0.1f;
    float scaleMax = 0.75f;
    /// Vertical and horizontal range of a dragged spot, local units.
    float yMax = 300.0f;
    float yMin = -800.0f;
    float xMax = 500.0f;
    float xMin = -500.0f;
    /// Unused.
    int timeAuto = 5;

    // Run-time state.
    int currentItem = 0;
    int indexItem = 0;
    std::vector<int> posCoin;
    Platform::Ref<Platform::Transform> bottomTransform;
    std::string key;
    float derection = 0.0f;
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::Canvas> canvasUI;
    bool IsHasCoin = false;
    bool IsHasCoined = false;

    Platform::Transform* FishCoinTransform() const { return fishCoinTransform_.Get(); }
    float CoinS() const { return coinS_; }
    int StageCount() const;
    // The stage data of the built stage; null when not built.
    const BuildItem::Item* BuiltStage() const;
    // The coins lying on the spot.
    std::vector<FishCoin*> Coins() const;
    // Their scores, summed.
    float CoinsScore() const;

    void OnCreate() override;
    void OnUpdate() override;

    void Init(Platform::Canvas* canvasUI, Platform::Transform* fishCoinTransform);
    void Setting(Platform::Canvas* canvasUI);
    void SetSkin(const std::string& skin);
    void CreateCoin();
    void DestroyAllCoin();
    void AutoGetCoin(float time);
    void UpdateTimeHasCoin();
    void ScaleDefaut();
    void SaveTransform();
    void SetSortOder();
    void Move(Platform::Vector3 pos);
    void Scale();
    // Seconds since the harvest stamp, local clock.
    double Elapsed() const;

    void CheckAuthored() const override;
    static void Describe(Platform::TypeBuilder<ViewKingdomItem>& t);

private:
    Touches* GetTouches() const;
    Platform::Ref<Platform::Transform> fishCoinTransform_;
    float coinS_ = 0.0f;
    // A bank claim's clearing is under way (one per claim, not one a frame).
    bool destroyPending_ = false;
};

}  // namespace Quellbrook::Controller
