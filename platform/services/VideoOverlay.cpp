/*
 * Builds and runs a full-screen ad panel with a countdown, a filling bar and a close button. Play
 * stores the request, resets the timing state and shows the panel; OnTick then adds unscaled time,
 * redraws through Refresh and fires onEnded when the length is reached. Button presses, unattended
 * viewers and a lost panel all end the ad through Close, which hides the panel and fires onClosed.
 * The scene objects are built on first use and kept for later ads, so Build has to run before the
 * labels or bar are touched.
 */
#include "platform/services/VideoOverlay.h"

#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {

const Color kBackdrop{0.06f, 0.08f, 0.14f, 1.0f};
const Color kTrack{0.24f, 0.27f, 0.36f, 1.0f};
const Color kFill{1.0f, 0.76f, 0.20f, 1.0f};

// Sets only position and size; the anchors keep their defaults unless the caller follows up with
// Stretch.
RectTransform* Part(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.GetTransform());
    auto* r = o->AddComponent<RectTransform>();
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

void Stretch(RectTransform* r) {
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    r->anchoredPosition = {0, 0};
}

// The overlay's own pictures; without a renderer to load them, plain colours stand.
Sprite* Picture(const char* path) {
    try {
        return Resources::Load<Sprite>(path);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

VideoOverlay& VideoOverlay::Require() { return Engine::Require().GetOrAddModule<VideoOverlay>(); }

void VideoOverlay::Build() {
    // The parts are reused while the root lives; once it is gone, a full rebuild points every Ref
    // at new parts.
    if (root_.Get() != nullptr) return;
    SceneObject* root = SceneObject::Create("Ad Overlay");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingLayerName = "Popup";
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>();

    RectTransform* backdrop = Part("Backdrop", *root, {0, 0}, {0, 0});
    Stretch(backdrop);
    backdrop->GetSceneObject().AddComponent<Image>()->color = kBackdrop;

    auto* icon = Part("Icon", *root, {0, 560}, {200, 200})->GetSceneObject().AddComponent<Image>();
    icon->sprite.Reset(Picture("Services/AdVideo"));
    icon->raycastTarget = false;

    auto* kind = Part("Kind", *root, {0, 360}, {1000, 120})->GetSceneObject().AddComponent<Label>();
    kind->fontSize = 64;
    kind->color = Color::White();
    kind_ = kind;

    auto* countdown = Part("Countdown", *root, {0, 60}, {900, 320})->GetSceneObject().AddComponent<Label>();
    countdown->fontSize = 200;
    countdown->bold = true;
    countdown->color = Color::White();
    countdown_ = countdown;

    RectTransform* track = Part("Bar", *root, {0, -260}, {800, 48});
    auto* trackImage = track->GetSceneObject().AddComponent<Image>();
    trackImage->color = kTrack;
    trackImage->raycastTarget = false;
    RectTransform* fill = Part("Fill", track->GetSceneObject(), {0, 0}, {0, 0});
    Stretch(fill);
    auto* bar = fill->GetSceneObject().AddComponent<Image>();
    bar->color = kFill;
    // Progress is drawn through the fill amount, while the rect itself stays stretched over the
    // track.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->raycastTarget = false;
    bar_ = bar;

    RectTransform* closeRect = Part("Close", *root, {420, 840}, {150, 150});
    auto* closeImage = closeRect->GetSceneObject().AddComponent<Image>();
    closeImage->sprite.Reset(Picture("Services/AdClose"));
    auto* close = closeRect->GetSceneObject().AddComponent<Button>();
    close->OnClick().Add([this] { Close(); });
    close_ = close;

    root_ = root;
    // Keeps a scene change in the middle of an ad from taking the panel with it.
    Engine::Require().SurviveSceneLoad(*root);
    root->SetActive(false);
}

// A refused request leaves the running ad untouched, and neither of its own callbacks is called.
bool VideoOverlay::Play(OverlayPlay play) {
    if (showing_) {
        Log::Warning("ad overlay: \"" + play.kind + "\" asked to show while \"" + play_.kind + "\" is showing; refused");
        return false;
    }
    Build();
    play_ = std::move(play);
    // The negated comparison also catches NaN, which becomes 0 like a negative length; such an ad
    // ends on its first tick.
    if (!(play_.seconds > 0.0f)) play_.seconds = 0.0f;
    showing_ = true;
    ended_ = false;
    elapsed_ = 0.0f;
    kind_->SetText(play_.kind);
    // Runs before the panel is activated, so the previous ad's countdown and bar do not show.
    Refresh();
    root_->SetActive(true);
    return true;
}

void VideoOverlay::Close() {
    if (!showing_) return;
    showing_ = false;
    if (SceneObject* r = root_.Get()) r->SetActive(false);
    // The state is cleared before the callback runs, so onClosed may call Play for the next ad
    // without being refused or having the new request wiped. The local keeps the callback alive
    // after play_ is emptied.
    auto closed = std::move(play_.onClosed);
    play_ = {};
    if (closed) closed();
}

void VideoOverlay::Refresh() {
    float left = play_.seconds - elapsed_;
    if (!ended_) {
        // Rounds up, so with 5 s to play and 0.3 s elapsed ceil(4.6999) shows 5. The small offset
        // absorbs float error: 4.00001 left shows 4, not 5. The minimum of 1 keeps 0 off the
        // screen before the end.
        int whole = static_cast<int>(std::ceil(left - 1e-4f));
        countdown_->fontSize = 200;
        countdown_->SetText(std::to_string(whole < 1 ? 1 : whole));
        bar_->SetFillAmount(play_.seconds > 0.0f ? elapsed_ / play_.seconds : 1.0f);
    } else {
        countdown_->fontSize = 96;
        countdown_->SetText(play_.rewarded ? "Reward earned" : "");
        bar_->SetFillAmount(1.0f);
    }
}

void VideoOverlay::OnTick() {
    if (!showing_) return;
    if (root_.Get() == nullptr) {
        // Someone removed the overlay: the ad ends as if closed.
        Build();
        Close();
        return;
    }
    elapsed_ += Engine::Require().UnscaledDelta();
    if (!ended_ && elapsed_ + 1e-4f >= play_.seconds) {
        ended_ = true;
        Refresh();
        if (play_.onEnded) play_.onEnded();
    } else {
        Refresh();
    }
    // A 5 s ad under Watch closes at about 5.5 s; one long frame can pass both marks, and then
    // onEnded fires before onClosed in the same tick. CloseAfter does not wait for the end, so 2 s
    // closes that ad before onEnded.
    if (unattended_ == UnattendedViewer::Watch && ended_ && elapsed_ + 1e-4f >= play_.seconds + kUnattendedCloseDelay)
        Close();
    else if (unattended_ == UnattendedViewer::CloseAfter && elapsed_ + 1e-4f >= unattendedSeconds_)
        Close();
}

}  // namespace Platform
