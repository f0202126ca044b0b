/*
 * Each card compares the player's current level with a threshold read once from Config, then takes
 * one of three ways in Init: stay locked, play the first opening, or show star totals at once. The
 * first opening is a chain of nested delays and callbacks running through UnLock, and every link
 * checks its Ref again before touching the object. DataHander::worldUnlockIndex is shared by the
 * cards and decides whether a card has been opened before, so it should be in range
 * (UnlockIndexInRange) before Init reads it.
 */
#include "game/meta/ViewWorldController.h"

#include <algorithm>
#include <limits>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/services/AudioManager.h"
#include "kits/uniui/UniButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"

namespace Quellbrook::Controller {

using Common::Config;
using Data::DataHander;

namespace {
// Delay passed to Destroy for the spawned effect.
constexpr float kEffectSeconds = 2.0f;
// Multiplies the lock skeleton's current local scale, so the authored size still counts; the same
// holds for the text factor below.
constexpr float kLockScale = 1.5f;
constexpr float kTextScale = 2.0f;
// The text in the player's language when the tables carry it as a term, else as authored.
std::string Translated(const std::string& text) {
    // With no running engine or no localization module the lookup is skipped and the authored text
    // is returned.
    Platform::Engine* engine = Platform::Engine::Current();
    auto* l = engine ? engine->FindModule<Platform::Localization>() : nullptr;
    std::string out;
    return l && l->TryGetTranslation(text, out) ? out : text;
}
}  // namespace

void ViewWorldController::Describe(Platform::TypeBuilder<ViewWorldController>& t) {
    t.Field("index", &ViewWorldController::index)
        .Field("viewKingdomController", &ViewWorldController::viewKingdomController)
        .Field("levelStar", &ViewWorldController::levelStar)
        .Field("btnLock", &ViewWorldController::btnLock)
        .Field("imgLock", &ViewWorldController::imgLock)
        .Field("effect", &ViewWorldController::effect)
        .Field("handClick", &ViewWorldController::handClick)
        .Field("txtUnlock", &ViewWorldController::txtUnlock)
        .Field("contentUnlock", &ViewWorldController::contentUnlock)
        .Field("maxStar", &ViewWorldController::maxStar);
}

PLATFORM_REGISTER_TYPE(ViewWorldController, "Quellbrook.Controller.ViewWorldController")

std::string ViewWorldController::UnlockText(const std::string& content) {
    // Authored text can hold a backslash and an n as two characters; the pair becomes one line
    // feed and the extra increment skips the n. So the 9 characters of Open\nNow come out as 8. A
    // backslash at the very end, or before another character, is copied unchanged.
    std::string out;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += content[i];
        }
    }
    return out;
}

// Called from both OnCreate and Init, since Init may come first on a card that has not been
// created yet. The flag is set before the lookup, so a missing entry is logged once per card and
// not on each Init.
void ViewWorldController::ReadThreshold() {
    if (thresholdRead_) return;
    thresholdRead_ = true;
    const std::vector<int>& levels = Config::ListWorldLevelUnlock();
    if (index >= 0 && index < static_cast<int>(levels.size())) {
        levelUnlock = levels[static_cast<size_t>(index)];
    } else {
        // No threshold for this card: it stays locked rather than opening by accident.
        levelUnlock = std::numeric_limits<int>::max();
        Platform::Log::Error("world card " + std::to_string(index) + " has no entry in the world unlock levels");
    }
    // The sentinel maximum is shown as an empty label, so a card without a threshold does not
    // print a huge number.
    if (auto* lock = btnLock.Get())
        if (auto* label = lock->GetComponentInChildren<Platform::Label>(true))
            label->SetText(levelUnlock == std::numeric_limits<int>::max() ? "" : Platform::TextForms::FormatInt(levelUnlock));
}

void ViewWorldController::OnCreate() { ReadThreshold(); }

// Changes only the in-memory index. With 3 worlds, 5 becomes 2 and -1 becomes 0, while 0 to 2 pass
// untouched. With no worlds there is no valid index to choose, so nothing changes.
void ViewWorldController::UnlockIndexInRange(int worlds) {
    const int u = DataHander::worldUnlockIndex;
    if (worlds < 1 || (u >= 0 && u < worlds)) return;
    const int nearest = u < 0 ? 0 : worlds - 1;
    Platform::Log::Warning("\"" + Quellbrook::Data::DataKey::WORLD_UNLOCK + "\" holds world " + std::to_string(u) + " of " +
                           std::to_string(worlds) + "; world " + std::to_string(nearest) + " is taken as the last unlocked");
    DataHander::worldUnlockIndex = nearest;
}

// The button sits on the same object as the kingdom view; without a view or a button the call does
// nothing.
void ViewWorldController::SetButton(bool enabled) {
    if (auto* v = viewKingdomController.Get())
        if (auto* b = v->GetSceneObject().GetComponent<Kestrelvane::UniUI::UniButton>()) b->SetInteractable(enabled);
}

void ViewWorldController::Init(Platform::SceneObject* scrollWorld) {
    ReadThreshold();
    // Both totals start again from zero, so a repeated Init does not add the same spots twice.
    currentStar = 0;
    totalStar = 0;
    // The level must be strictly above the threshold: with a threshold of 10, level 10 is still
    // locked and level 11 opens. The maximum-int sentinel can never be exceeded, which is what
    // keeps a card without an entry locked.
    if (Data::Data::currentLevel <= levelUnlock) {
        if (auto* l = btnLock.Get()) l->SetActive(true);
        if (auto* l = imgLock.Get()) l->SetActive(true);
        SetButton(false);
        return;
    }
    // Open by level but beyond the recorded index means the unlock has not been played yet.
    if (index > DataHander::worldUnlockIndex) {
        Platform::ScrollRect* scroll = scrollWorld ? scrollWorld->GetComponent<Platform::ScrollRect>() : nullptr;
        // A threshold below 1 leaves the selected world and the scroll page as they are. Otherwise
        // the selector jumps to this card and scrolling is held until the last step of the
        // sequence turns it back on.
        if (levelUnlock >= 1) {
            DataHander::currentWorld = index;
            if (scroll) {
                scroll->SetPage(index, false);
                scroll->SetEnabled(false);
            }
        }
        // The steps below run seconds later, when the card or the scroll may be gone, so they
        // capture Refs rather than raw pointers and look them up again each time.
        Platform::Ref<ViewWorldController> self(this);
        Platform::Ref<Platform::ScrollRect> scrollRef(scroll);
        Platform::Tweens::Delay(kUnlockDelaySeconds, [self, scrollRef] {
            ViewWorldController* v = self.Get();
            if (v == nullptr) return;
            v->UnLock([self, scrollRef] {
                ViewWorldController* w = self.Get();
                if (w == nullptr) return;
                // Never back to an earlier world: a card below the recorded one finishing late
                // must not take the unlock away from the worlds after it.
                DataHander::worldUnlockIndex = std::max(DataHander::worldUnlockIndex, w->index);
                // Saved before the visuals that follow, so the unlock is kept even if the card
                // goes away during them.
                DataHander::SaveWorldUnlock();
                if (auto* l = w->btnLock.Get()) l->SetActive(false);
                if (auto* l = w->imgLock.Get()) l->SetActive(false);
                Platform::Transform& card = w->GetSceneObject().GetTransform();
                Platform::SceneObject* text = nullptr;
                if (auto* t = w->txtUnlock.Get()) {
                    text = Platform::Instantiate(*t, &card);
                    // The translation is looked up with the raw authored text, because that is the
                    // term; line breaks are converted afterwards, so they also work inside a
                    // translated string.
                    if (auto* label = text->GetComponentInChildren<Platform::Label>(true)) label->SetText(UnlockText(Translated(w->contentUnlock)));
                    Platform::Tweens::ScaleLocal(text->GetTransform(), text->GetTransform().LocalScale() * kTextScale, kTextGrowSeconds);
                }
                if (auto* e = w->effect.Get()) Platform::Destroy(Platform::Instantiate(*e, &card), kEffectSeconds);
                Platform::Ref<Platform::SceneObject> textRef(text);
                // From the moment the unlock is recorded, the button comes on after 0.5 s and
                // scrolling 5 s after that, at about 5.5 s.
                Platform::Tweens::Delay(kButtonSeconds, [self, scrollRef, textRef] {
                    ViewWorldController* x = self.Get();
                    if (x == nullptr) return;
                    x->SetButton(true);
                    if (auto* t = textRef.Get()) Platform::Destroy(t);
                    // Kept in a field so that the last step can find the hand and remove it.
                    if (auto* h = x->handClick.Get()) x->hand = Platform::Instantiate(*h, &x->GetSceneObject().GetTransform());
                    Platform::Tweens::Delay(kScrollSeconds, [self, scrollRef] {
                        // Done before and apart from the card check, so scrolling returns even if
                        // the card has been destroyed during this last wait.
                        if (auto* s = scrollRef.Get()) s->SetEnabled(true);
                        if (ViewWorldController* y = self.Get())
                            if (auto* h = y->hand.Get()) Platform::Destroy(h);
                    });
                });
            });
        });
        // Leaving here keeps the code below from hiding the lock while its opening is still to be
        // played.
        return;
    }
    // The kingdom is set up first, then each spot's currentItem is read. With maxStar 5, four
    // spots at 2, 0, 5 and 1 give 8 of 20; empty references count in neither sum. Without a
    // kingdom view the rating gets 0 of 0.
    if (auto* v = viewKingdomController.Get()) {
        v->Init(nullptr, nullptr);
        for (const auto& s : v->views)
            if (auto* spot = s.Get()) {
                currentStar += spot->currentItem;
                totalStar += maxStar;
            }
    }
    if (auto* stars = levelStar.Get()) stars->Init(currentStar, totalStar);
    if (auto* l = btnLock.Get()) l->SetActive(false);
    if (auto* l = imgLock.Get()) l->SetActive(false);
    SetButton(true);
}

// Grows the lock, plays its "Open" animation and then runs the action. If there is no skeleton, or
// the animation gives no track entry, the action runs directly, so the unlock is still recorded.
// If the skeleton is destroyed while growing, the action is not run.
void ViewWorldController::UnLock(std::function<void()> action) {
    if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioUnLockWorld();
    Platform::SceneObject* lock = btnLock.Get();
    Platform::SkeletonAnimation* ske = lock ? lock->GetComponentInChildren<Platform::SkeletonAnimation>(true) : nullptr;
    if (ske == nullptr) {
        if (action) action();
        return;
    }
    Platform::Transform& tr = ske->GetSceneObject().GetTransform();
    Platform::Ref<Platform::SkeletonAnimation> skeRef(ske);
    Platform::Tweens::ScaleLocal(tr, tr.LocalScale() * kLockScale, kLockGrowSeconds).OnComplete([skeRef, action] {
        Platform::SkeletonAnimation* s = skeRef.Get();
        if (s == nullptr) return;
        Platform::TrackEntry* entry = s->State().SetAnimation(1, "Open", false);
        if (entry == nullptr) {
            if (action) action();
            return;
        }
        // The animation is started without looping, so Complete fires once; a looping one would
        // run the action after each round.
        entry->Complete.Add([action](Platform::TrackEntry&) {
            if (action) action();
        });
    });
}

}  // namespace Quellbrook::Controller
