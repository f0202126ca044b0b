/*
 * Shows a building at its current stage, pays out coins over time and keeps its placement. Init
 * reads the stage and sets up the visuals; OnUpdate then makes a batch when the waiting time is
 * over or the stage has changed. Batches appear through tweens, so IsHasCoin is raised when one is
 * ordered and IsHasCoined when its coins have been made. Touches drives Move, Scale, SetSortOder
 * and SaveTransform during a drag. The time stamp and placement live in the BuildItem and are
 * written to storage as they change.
 */
#include "game/meta/ViewKingdomItem.h"

#include <cmath>
#include <string>

#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/FishCoin.h"
#include "game/meta/KingdomRules.h"
#include "game/meta/Touches.h"
#include "game/services/AudioManager.h"
#include "kits/common/Util.h"
#include "platform/core/Clock.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Quellbrook::Controller {

using Data::DataHander;
using Data::DataKey;
using Platform::Vector3;

namespace {
// The standard fan holds seven coins, one per stage.
constexpr int kStandardFan[] = {-170, -65, 0, 95, 185, 60, -100};
// The spot shrinks for 0.15 s, then each coin flies for 0.25 s and drops for 0.35 s, so a batch
// comes to rest about 0.75 s after CreateCoin.
constexpr float kShrinkSeconds = 0.15f;
constexpr float kFlySeconds = 0.25f;
constexpr float kDropSeconds = 0.35f;
constexpr float kBankClearSeconds = 0.5f;

// Cancels a parent's scale: a child at 2 under a parent at 0.5 appears at 1. No component may be
// zero.
Vector3 Inverse(Vector3 s) { return {1.0f / s.x, 1.0f / s.y, 1.0f / s.z}; }

// Built anew on each call, so a changed limit counts from the next move.
KingdomRules::Ranges RangesOf(const ViewKingdomItem& v) {
    KingdomRules::Ranges r;
    r.xMin = v.xMin;
    r.xMax = v.xMax;
    r.yMin = v.yMin;
    r.yMax = v.yMax;
    r.scaleMin = v.scaleMin;
    r.scaleMax = v.scaleMax;
    r.coefficient = v.coefficient;
    return r;
}
}  // namespace

void ViewKingdomItem::Describe(Platform::TypeBuilder<ViewKingdomItem>& t) {
    t.Field("data", &ViewKingdomItem::data)
        .Field("isWorld", &ViewKingdomItem::isWorld)
        .Field("isAnimation", &ViewKingdomItem::isAnimation)
        .Field("isLeft", &ViewKingdomItem::isLeft)
        .Field("fishCoin", &ViewKingdomItem::fishCoin)
        .Field("skeView", &ViewKingdomItem::skeView)
        .Field("listBottomTransform", &ViewKingdomItem::listBottomTransform)
        .Field("coefficient", &ViewKingdomItem::coefficient)
        .Field("scaleMin", &ViewKingdomItem::scaleMin)
        .Field("scaleMax", &ViewKingdomItem::scaleMax)
        .Field("yMax", &ViewKingdomItem::yMax)
        .Field("yMin", &ViewKingdomItem::yMin)
        .Field("xMax", &ViewKingdomItem::xMax)
        .Field("xMin", &ViewKingdomItem::xMin)
        .Field("timeAuto", &ViewKingdomItem::timeAuto);
}

PLATFORM_REGISTER_TYPE(ViewKingdomItem, "Quellbrook.Controller.ViewKingdomItem")

// A layout the spot cannot serve is reported at load, naming the object and the building.
void ViewKingdomItem::CheckAuthored() const {
    const BuildItem* b = data.Get();
    const std::string where = "spot '" + GetSceneObject().Name() + "'";
    if (b == nullptr) throw Platform::AssetError(where + ": \"data\" names no building");
    const size_t stages = b->item.size();
    // With isLeft the coins take random offsets instead of the fan, so the limit does not apply.
    if (!isLeft && stages > std::size(kStandardFan))
        throw Platform::AssetError(where + ": building " + std::to_string(b->id) + " has " + std::to_string(stages) +
                                   " stages; the standard coin fan holds 7 (set isLeft)");
    // Init picks the foot marker by stage, so the two lists must match in length. World spots use
    // no markers.
    if (!isWorld && listBottomTransform.size() != stages)
        throw Platform::AssetError(where + ": \"listBottomTransform\" has " + std::to_string(listBottomTransform.size()) +
                                   " markers for " + std::to_string(stages) + " stages of building " + std::to_string(b->id));
}

int ViewKingdomItem::StageCount() const {
    const BuildItem* b = data.Get();
    return b ? static_cast<int>(b->item.size()) : 0;
}

// Stages count from 1 and the list from 0, so stage 3 is item[2]. Stage 0 means nothing is built
// and gives null, as does a stage past the end.
const BuildItem::Item* ViewKingdomItem::BuiltStage() const {
    const BuildItem* b = data.Get();
    if (b == nullptr || currentItem < 1 || currentItem > static_cast<int>(b->item.size())) return nullptr;
    return &b->item[static_cast<size_t>(currentItem - 1)];
}

// Builds a new list, so callers may reparent or destroy coins while walking it. Children already
// waiting to be destroyed are left out, and so are coins that Touches has moved to the spot's
// parent.
std::vector<FishCoin*> ViewKingdomItem::Coins() const {
    std::vector<FishCoin*> coins;
    for (const auto& child : GetSceneObject().Children())
        if (child && !child->IsDestroyPending())
            if (auto* c = child->GetComponentInChildren<FishCoin>(true)) coins.push_back(c);
    return coins;
}

float ViewKingdomItem::CoinsScore() const {
    float sum = 0.0f;
    for (FishCoin* c : Coins()) sum += static_cast<float>(c->score);
    return sum;
}

Touches* ViewKingdomItem::GetTouches() const { return GetSceneObject().GetComponent<Touches>(); }

static int StoredStage(const BuildItem& b) {
    const std::string k = DataKey::BUDILDING + Platform::TextForms::FormatInt(b.id);
    const int s = DataHander::LoadValueIntByKey(k);
    const int n = static_cast<int>(b.item.size());
    // A stored stage outside the building's range is pulled to the nearest end: with five stages,
    // -1 becomes 0 and 7 becomes 5. The stored value itself is not rewritten.
    if (s < 0 || s > n) {
        const int nearest = s < 0 ? 0 : n;
        Platform::Log::Warning("\"" + k + "\" holds stage " + std::to_string(s) + " of " + std::to_string(n) +
                               "; shown as " + std::to_string(nearest));
        return nearest;
    }
    return s;
}

void ViewKingdomItem::OnCreate() {
    // Starts level with storage, so a building from an earlier session does not look newly
    // upgraded. When Init later reads a different stage, the mismatch makes OnUpdate pay a batch.
    if (const BuildItem* b = data.Get()) indexItem = StoredStage(*b);
    // A copy, because CreateCoin shuffles the offsets in place.
    posCoin.assign(std::begin(kStandardFan), std::end(kStandardFan));
}

void ViewKingdomItem::Init(Platform::Canvas* ui, Platform::Transform* coinTarget) {
    const BuildItem* b = data.Get();
    if (b == nullptr) return;
    currentItem = StoredStage(*b);
    if (!isWorld) {
        // An unbuilt spot borrows the marker of stage 1; stage 3 uses index 2. This must come
        // before Setting, which sorts the spot by its foot marker.
        const size_t foot = currentItem < 1 ? 0 : static_cast<size_t>(currentItem - 1);
        bottomTransform = foot < listBottomTransform.size() ? listBottomTransform[foot] : nullptr;
        Setting(ui);
        fishCoinTransform_ = coinTarget;
    }
    auto* image = GetSceneObject().GetComponent<Platform::Image>();
    auto* collider = GetSceneObject().GetComponent<Platform::Collider2D>();
    const BuildItem::Item* stage = BuiltStage();
    // With nothing built the image, the collider and the animated view are turned off, and the
    // coin rate is zero. World spots leave their collider as it is.
    if (stage == nullptr) {
        coinS_ = 0.0f;
        if (image) image->SetEnabled(false);
        if (!isWorld && collider) collider->SetEnabled(false);
        if (isAnimation)
            if (auto* ske = skeView.Get()) ske->GetSceneObject().SetActive(false);
        return;
    }
    coinS_ = KingdomRules::CoinS(stage->fishCoin, stage->timeReceiveCoin);
    if (image) {
        image->SetEnabled(true);
        image->SetSprite(stage->sprite.Get());
    }
    if (!isWorld && collider) collider->SetEnabled(true);
    if (isAnimation)
        if (auto* ske = skeView.Get()) {
            ske->GetSceneObject().SetActive(true);
            SetSkin(stage->skinName);
        }
}

void ViewKingdomItem::Setting(Platform::Canvas* ui) {
    if (Touches* t = GetTouches()) t->parentCanvas = ui;
    canvasUI = ui;
    canvas = GetSceneObject().GetComponent<Platform::Canvas>();
    if (auto* c = canvas.Get()) c->sortingLayerName = "Popup";
    // Used without a null test, so the caller must have checked `data`, as Init does.
    BuildItem* b = data.Get();
    key = DataKey::KINGDOM_ITEM + Platform::TextForms::FormatInt(b->id);
    Platform::Transform& tr = GetSceneObject().GetTransform();
    // A position of exactly zero stands for a building not placed yet. It stays where the layout
    // put it, gets its scale from the rules and is saved, so a later call restores that placement
    // through the other branch.
    if (b->position == Vector3{0, 0, 0}) {
        ScaleDefaut();
        SaveTransform();
    } else {
        tr.SetLocalPosition(b->position);
        tr.SetLocalScale(b->scale);
    }
    // Comes last because the order is worked out from the position and scale just set.
    SetSortOder();
}

void ViewKingdomItem::SetSkin(const std::string& skin) {
    Platform::SkeletonAnimation* ske = skeView.Get();
    if (ske == nullptr) return;
    // The reset clears attachments of the previous skin, and applying the state brings the
    // animation's pose back.
    ske->GetSkeleton().SetSkin(skin);
    ske->GetSkeleton().SetSlotsToSetupPose();
    ske->State().Apply(ske->GetSkeleton());
}

// Counts from the stamp that UpdateTimeHasCoin sets. The result is negative if the clock now reads
// earlier than the stamp.
double ViewKingdomItem::Elapsed() const {
    const BuildItem* b = data.Get();
    if (b == nullptr) return 0.0;
    return (Platform::Clock::Now() - b->timeHasCoin).TotalSeconds();
}

void ViewKingdomItem::OnUpdate() {
    if (isWorld) return;
    const BuildItem::Item* stage = BuiltStage();
    if (stage == nullptr) return;
    if (!IsHasCoin && KingdomRules::IsDue(Elapsed(), stage->timeReceiveCoin)) {
        // Raised before the coins exist, since they appear only after the shrink tween; otherwise
        // the frames in between would each order another batch.
        IsHasCoin = true;
        CreateCoin();
    }
    // isGetBank stays up until the delay is over, so destroyPending_ keeps this from starting a
    // new delay every frame.
    if (DataHander::isGetBank && !destroyPending_) DestroyAllCoin();
    // A new stage pays a batch without waiting for the time. indexItem must be updated after
    // CreateCoin, which compares it with currentItem to choose the factor.
    if (currentItem != indexItem) {
        IsHasCoin = true;
        CreateCoin();
        indexItem = currentItem;
    }
}

void ViewKingdomItem::CreateCoin() {
    const BuildItem::Item* stage = BuiltStage();
    if (stage == nullptr) return;
    const float factor =
        KingdomRules::CoinFactor(currentItem != indexItem, Elapsed(), DataHander::timeFull, stage->timeReceiveCoin);
    // The stage number is also the number of coins, so stage 3 drops three.
    const int count = currentItem;
    // Worked out now and captured by value, because OnUpdate may change indexItem before the tween
    // ends.
    const int value = KingdomRules::CoinValue(factor, stage->fishCoin, count);
    Platform::Transform& tr = GetSceneObject().GetTransform();
    const Vector3 scale = tr.LocalScale();
    Platform::Ref<ViewKingdomItem> self(this);
    // Captures the full scale so the spot can return to it: 0.8 shrinks to 0.72 and grows back to
    // 0.8. The Ref lets the callback stop if the spot has been destroyed meanwhile.
    Platform::Tweens::ScaleLocal(tr, scale * 0.9f, kShrinkSeconds).OnComplete([self, scale, count, value] {
        ViewKingdomItem* v = self.Get();
        if (v == nullptr) return;
        if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioCreateCoin();
        Platform::Transform& t = v->GetSceneObject().GetTransform();
        Platform::Tweens::ScaleLocal(t, scale, kShrinkSeconds);
        // Shuffling once and then taking the offsets in turn gives up to seven coins different
        // places.
        Velmo::Common::Util::Shuffle(v->posCoin);
        const FishCoin* prefab = v->fishCoin.Get();
        // Coins fly out around the animated view when there is one, or else around the spot's own
        // origin.
        const Vector3 centre = v->skeView ? v->skeView->GetSceneObject().GetTransform().LocalPosition() : Vector3{0, 0, 0};
        const float foot = v->bottomTransform ? v->bottomTransform->LocalPosition().y : 0.0f;
        for (int i = 0; prefab != nullptr && i < count; ++i) {
            FishCoin* coin = Platform::Instantiate(*prefab, &t);
            coin->Init(value);
            Platform::Transform& ct = coin->GetSceneObject().GetTransform();
            // The inverse of the resting scale, so a coin shows at its own size once the spot has
            // grown back.
            ct.SetLocalScale(Inverse(scale));
            coin->Rotation();
            float x = 0, y = 0, drop = 0;
            if (v->isLeft) {
                x = static_cast<float>(Platform::EngineRandom::Range(-650, -500));
                y = static_cast<float>(Platform::EngineRandom::Range(500, 650));
                drop = foot + static_cast<float>(Platform::EngineRandom::Range(-100, -50));
            } else {
                // The modulo starts the fan again after its last offset: with seven of them, coin
                // index 7 takes entry 0.
                x = static_cast<float>(v->posCoin[static_cast<size_t>(i) % v->posCoin.size()]);
                y = static_cast<float>(Platform::EngineRandom::Range(300, 450));
                // The landing height is measured from the foot marker: a marker at -120 with a
                // draw of -30 gives -150.
                drop = foot + static_cast<float>(Platform::EngineRandom::Range(-50, 25));
            }
            Platform::Ref<Platform::Transform> coinTr(&ct);
            // The coin first flies to its point in the air, then only its y changes, so it falls
            // straight down. The Ref covers a coin collected or destroyed in flight.
            Platform::Tweens::MoveLocal(ct, centre + Vector3{x, y, 0}, kFlySeconds).OnComplete([coinTr, drop] {
                if (auto* c = coinTr.Get()) Platform::Tweens::MoveLocalY(*c, drop, kDropSeconds);
            });
        }
        DataHander::isLoadBank = true;
        // Raised after the coins are in place, as Touches reads this flag with an empty coin list
        // as a collected batch.
        v->IsHasCoined = true;
    });
}

// Waits half a second before clearing. isGetBank stays true meanwhile, so other spots that update
// in that time start their own clearing.
void ViewKingdomItem::DestroyAllCoin() {
    destroyPending_ = true;
    Platform::Ref<ViewKingdomItem> self(this);
    Platform::Tweens::Delay(kBankClearSeconds, [self] {
        ViewKingdomItem* v = self.Get();
        if (v == nullptr) return;
        // The list is taken after the delay, so coins made during the wait are cleared too.
        for (FishCoin* c : v->Coins()) Platform::Destroy(&c->GetSceneObject());
        DataHander::isGetBank = false;
        v->IsHasCoin = false;
        // The claim took the batch: its stamp is this one, not a second when the coins are seen gone.
        v->IsHasCoined = false;
        v->destroyPending_ = false;
        v->UpdateTimeHasCoin();
    });
}

// The check for coins is made at the call and the list is read when the delay ends. The coins fly
// to the target from under the spot, without the change of parent that Touches makes.
void ViewKingdomItem::AutoGetCoin(float time) {
    if (!IsHasCoin) return;
    Platform::Ref<ViewKingdomItem> self(this);
    Platform::Tweens::Delay(time, [self] {
        ViewKingdomItem* v = self.Get();
        if (v == nullptr) return;
        DataHander::isGetBank = false;
        for (FishCoin* c : v->Coins()) c->ShowScore(v->FishCoinTransform());
        v->IsHasCoin = false;
        v->UpdateTimeHasCoin();
    });
}

void ViewKingdomItem::UpdateTimeHasCoin() {
    BuildItem* b = data.Get();
    if (b == nullptr) return;
    // Elapsed counts from this stamp, so the call restarts the wait. The stamp is kept on the
    // building and stored under its id, which means spots showing the same building share it.
    b->timeHasCoin = Platform::Clock::Now();
    DataHander::SaveValueStringByKey(DataKey::TIME_GET_COIN + Platform::TextForms::FormatInt(b->id),
                                     Platform::TextForms::FormatDateTime(b->timeHasCoin));
}

void ViewKingdomItem::ScaleDefaut() {
    Platform::Transform& tr = GetSceneObject().GetTransform();
    // Passes the height itself where Scale passes the last vertical step. Without a result the
    // scale stays as it is.
    if (auto s = KingdomRules::Scale(tr.LocalScale(), tr.LocalPosition().y, RangesOf(*this))) tr.SetLocalScale(*s);
}

void ViewKingdomItem::SaveTransform() {
    BuildItem* b = data.Get();
    if (b == nullptr) return;
    Platform::Transform& tr = GetSceneObject().GetTransform();
    // The building is updated along with storage, so a later Setting restores this placement
    // without reading storage.
    b->position = tr.LocalPosition();
    b->scale = tr.LocalScale();
    // Setting normally fills the key, but Init skips Setting for world spots, so it is built here
    // when missing.
    if (key.empty()) key = DataKey::KINGDOM_ITEM + Platform::TextForms::FormatInt(b->id);
    DataHander::SaveValueStringByKey(key, BuildItem::FormatPlacement(b->position, b->scale));
}

void ViewKingdomItem::SetSortOder() {
    Platform::Canvas* c = canvas.Get();
    // Setting looks the canvas up, so until it has run, or on an object without one, there is
    // nothing to sort.
    if (c == nullptr) return;
    Platform::Transform& tr = GetSceneObject().GetTransform();
    const float foot = bottomTransform ? bottomTransform->LocalPosition().y : 0.0f;
    c->SetSortingOrder(KingdomRules::SortOrder(tr.LocalPosition().y, foot, tr.LocalScale().x));
}

void ViewKingdomItem::Move(Vector3 pos) {
    Platform::Transform& tr = GetSceneObject().GetTransform();
    const Vector3 now = tr.LocalPosition();
    const Vector3 to = KingdomRules::Move(now, pos, RangesOf(*this));
    // Taken from the position the rules allow, not the one asked for. If a move from y 10 to 60 is
    // cut to 40, the step is 30, and a spot that stays put gives 0.
    derection = to.y - now.y;
    tr.SetLocalPosition(to);
}

void ViewKingdomItem::Scale() {
    Platform::Transform& tr = GetSceneObject().GetTransform();
    // Depends on the step left by the latest Move, so call that first. No result means the scale
    // is kept.
    if (auto s = KingdomRules::Scale(tr.LocalScale(), derection, RangesOf(*this))) tr.SetLocalScale(*s);
}

}  // namespace Quellbrook::Controller
