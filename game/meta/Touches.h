#pragma once
// The touch handling of a building spot: a press on a built spot in the kingdom collects its
// coins, or shows its information panel while held when it has none; while held the spot
// follows the pointer; the release saves the placement and marks the tutorial target done.
#include "game/level/IHander.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColliderPointer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class InfoBuildItem;

namespace Quellbrook::Controller {
class ViewKingdomItem;
}

class Touches : public Platform::Component, public IHander, public Platform::IColliderPointerHandler {
public:
    // Authored.
    /// The spot.
    Platform::Ref<Quellbrook::Controller::ViewKingdomItem> kingdomItem;
    /// The information panel.
    Platform::Ref<InfoBuildItem> info;
    /// Touch effect, made where the spot was pressed.
    Platform::Ref<Platform::SceneObject> effect;
    /// Unused.
    Platform::Ref<Platform::Label> txtScore;

    // Run-time state.
    float timeDown = 0.75f;
    bool isClick = false;
    bool isMove = false;
    Platform::Ref<Platform::Canvas> parentCanvas;
    Platform::Vector2 mousePositionInWorld;
    Platform::Vector2 distance;
    Platform::Ref<Platform::Outline> outline;
    Platform::Ref<Platform::Image> image;
    bool isShowInfo = false;

    bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) override { isComplete_ = value; }

    void Init(Platform::Canvas* canvasUI) { parentCanvas = canvasUI; }

    void OnStart() override;
    void OnUpdate() override;
    void OnColliderPointerDown() override;
    void OnColliderPointerUp() override;

    static void Describe(Platform::TypeBuilder<Touches>& t);

private:
    void ShowInfo(bool shown);
    bool isComplete_ = false;
};
