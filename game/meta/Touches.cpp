/*
 * Turns presses on a building spot into collecting, inspecting and dragging. The pointer-down
 * handler raises isClick; the next OnUpdate consumes it, records where the spot was grabbed and
 * starts the drag, which later updates continue. The pointer-up handler ends the drag, hides the
 * panel and has the spot save its placement. Coins and their timing stay with the ViewKingdomItem,
 * whose flags are read and cleared here.
 */
#include "game/meta/Touches.h"

#include <string>

#include "game/flow/DataHander.h"
#include "game/meta/FishCoin.h"
#include "game/meta/InfoBuildItem.h"
#include "game/meta/KingdomRules.h"
#include "game/meta/ViewKingdomItem.h"
#include "game/services/AudioManager.h"
#include "game/services/MyAnalytic.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using Quellbrook::Controller::AudioManager;
using Quellbrook::Controller::KingdomRules;
using Quellbrook::Controller::MyAnalytic;
using Quellbrook::Controller::ViewKingdomItem;
using Quellbrook::Data::DataHander;

PLATFORM_REGISTER_TYPE(Touches, "Touches")

namespace {
constexpr float kEffectSeconds = 2.0f;
}

void Touches::Describe(Platform::TypeBuilder<Touches>& t) {
    t.Field("kingdomItem", &Touches::kingdomItem)
        .Field("info", &Touches::info)
        .Field("effect", &Touches::effect)
        .Field("txtScore", &Touches::txtScore);
}

void Touches::ShowInfo(bool shown) {
    if (auto* i = info.Get()) i->GetSceneObject().SetActive(shown);
}

void Touches::OnStart() {
    ShowInfo(false);
    // Until these are cached a press is ignored, because OnColliderPointerDown requires the image.
    image = GetSceneObject().GetComponent<Platform::Image>();
    outline = GetSceneObject().GetComponent<Platform::Outline>();
    if (auto* o = outline.Get()) o->SetEnabled(false);
}

void Touches::OnColliderPointerDown() {
    Platform::Image* img = image.Get();
    // ViewKingdomItem::Init disables the image of a spot with nothing built, so this test also
    // turns away presses on unbuilt spots.
    if (!DataHander::isKingdom || img == nullptr || !img->IsEnabled()) return;
    ViewKingdomItem* spot = kingdomItem.Get();
    if (spot == nullptr) return;
    isClick = true;
    // Counted and saved before the event is logged, so the event carries a number that includes
    // this press.
    DataHander::touchedIndex += 1;
    DataHander::SaveTouchedIndex();
    MyAnalytic::LogEvent("PLAYER_TOUCHED_BUILD_ITEM", std::string(MyAnalytic::TOUCHED_INDEX),
                         Platform::TextForms::FormatInt(DataHander::touchedIndex));
    if (auto* o = outline.Get()) o->SetEnabled(true);
    if (!spot->IsHasCoin) {
        isShowInfo = true;
        ShowInfo(true);
        return;
    }
    // The flag and the time stamp are renewed before the coins fly off, so the wait for the next
    // batch starts at the press and not when they land.
    spot->IsHasCoin = false;
    spot->UpdateTimeHasCoin();
    Platform::Transform& tr = spot->GetSceneObject().GetTransform();
    // Coins returns a separate list, so moving its members to another parent does not disturb the
    // loop. Under the spot they carry the inverse of its scale; under the spot's parent that
    // correction is dropped and the scale goes back to 1.
    for (FishCoin* coin : spot->Coins()) {
        Platform::Transform& ct = coin->GetSceneObject().GetTransform();
        ct.SetParent(tr.Parent());
        ct.SetLocalScale({1, 1, 1});
        coin->ShowScore(spot->FishCoinTransform());
    }
}

void Touches::OnColliderPointerUp() {
    if (!DataHander::isKingdom) return;
    isShowInfo = false;
    ShowInfo(false);
    if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioTouchedUp();
    if (auto* o = outline.Get()) o->SetEnabled(false);
    timeDown = 0.75f;
    SetIsComplete(true);
    if (auto* spot = kingdomItem.Get()) spot->SaveTransform();
    // A release that comes before the next OnUpdate cancels the pending grab, so no drag starts.
    isClick = false;
    isMove = false;
}

void Touches::OnUpdate() {
    Platform::Canvas* parent = parentCanvas.Get();
    ViewKingdomItem* spot = kingdomItem.Get();
    if (parent == nullptr || spot == nullptr) return;
    if (auto* rect = parent->GetSceneObject().GetComponent<Platform::RectTransform>()) {
        const Platform::Vector3 m = Platform::Input::MousePosition();
        Platform::Vector2 local;
        // When the conversion fails, the last good position stays in use.
        if (Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {m.x, m.y}, parent->EventCamera(), local))
            mousePositionInWorld = local;
    }
    Platform::Transform& tr = spot->GetSceneObject().GetTransform();
    if (isClick) {
        isClick = false;
        const Platform::Vector3 at = tr.LocalPosition();
        // Keeps the gap between pointer and spot, so the spot does not jump to the pointer. With
        // the spot at (100, 50) and the pointer at (130, 40) the gap is (30, -10); moving the
        // pointer to (200, 40) then asks for (170, 50).
        distance = {mousePositionInWorld.x - at.x, mousePositionInWorld.y - at.y};
        Platform::SceneObject* avatar = Platform::SceneObject::Create("avatar", &tr);
        Platform::Transform& av = avatar->GetTransform();
        av.SetLocalScale({1, 1, 1});
        const float sx = tr.LocalScale().x;
        // The avatar is a child of the spot, so the offset is divided by the spot's scale: 30 at a
        // scale of 0.5 becomes 60 locally. The x scale serves for both axes and must not be zero.
        av.SetLocalPosition({distance.x / sx, distance.y / sx, 0});
        if (auto* e = effect.Get()) Platform::Instantiate(*e, &av);
        // The effect is a child of the avatar and goes away with it after two seconds.
        Platform::Destroy(avatar, kEffectSeconds);
        isMove = true;
    }
    if (isMove) {
        // The order matters: Move records the vertical step that Scale reads, and the sorting
        // order depends on the new position and scale.
        spot->Move({mousePositionInWorld.x - distance.x, mousePositionInWorld.y - distance.y, 0});
        spot->Scale();
        spot->SetSortOder();
    }
    // IsHasCoined is raised once a batch has been made, so the empty list before that is not taken
    // for a collected batch.
    if (spot->IsHasCoined && spot->Coins().empty()) {
        spot->IsHasCoined = false;
        spot->IsHasCoin = false;
        spot->UpdateTimeHasCoin();
    }
    if (isShowInfo)
        if (const auto* stage = spot->BuiltStage())
            if (auto* panel = info.Get())
                panel->Show(static_cast<float>(spot->Elapsed()), static_cast<float>(stage->timeReceiveCoin),
                            KingdomRules::CoinsPerHour(stage->fishCoin, stage->timeReceiveCoin));
}
