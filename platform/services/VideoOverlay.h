#pragma once
// What the ad stand-ins show while a full-screen ad plays: a canvas over the whole screen on
// the sorting layer "Popup", above every popup, whose backdrop takes every pointer. It names
// the ad kind, counts the whole seconds left ("5" to "1") over a filling bar on unscaled time,
// then says "Reward earned" (rewarded kinds); the close button is there from the start.
// Watching to the end earns, closing early does not. Unattended runs (no one to press close)
// may watch and close 0.5 s after the end, or close after a set number of seconds.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Platform {

class Button;
class Image;
class Label;

struct OverlayPlay {
    std::string kind;                 // shown at the top, "Rewarded video"
    float seconds = 5.0f;             // length of the ad, unscaled
    bool rewarded = true;             // the end earns (and says so)
    std::function<void()> onEnded;    // the countdown reached zero
    std::function<void()> onClosed;   // the viewer closed the ad
};

enum class UnattendedViewer { None, Watch, CloseAfter };

class VideoOverlay final : public EngineModule {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr float kUnattendedCloseDelay = 0.5f;

    static VideoOverlay& Require();

    // False (with a warning) while another ad is showing.
    bool Play(OverlayPlay play);
    bool IsShowing() const { return showing_; }
    // What the close button does.
    void Close();

    // How runs without a viewer end an ad; `seconds` is for CloseAfter.
    void SetUnattended(UnattendedViewer viewer, float seconds = 0.0f) {
        unattended_ = viewer;
        unattendedSeconds_ = seconds;
    }

    // The overlay's parts (null before the first ad), for tests and tools.
    SceneObject* Root() const { return root_.Get(); }
    Label* KindLabel() const { return kind_.Get(); }
    Label* CountdownLabel() const { return countdown_.Get(); }
    Image* Bar() const { return bar_.Get(); }
    Button* CloseButton() const { return close_.Get(); }
    float Elapsed() const { return elapsed_; }

    void OnTick() override;

private:
    void Build();
    void Refresh();

    OverlayPlay play_;
    bool showing_ = false;
    bool ended_ = false;
    float elapsed_ = 0.0f;
    UnattendedViewer unattended_ = UnattendedViewer::None;
    float unattendedSeconds_ = 0.0f;
    Ref<SceneObject> root_;
    Ref<Label> kind_, countdown_;
    Ref<Image> bar_;
    Ref<Button> close_;
};

}  // namespace Platform
