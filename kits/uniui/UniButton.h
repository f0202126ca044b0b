#pragma once
// The button of every screen: a platform button that plays the game's click sound on every
// press (also when it is not interactable), runs a press motion on press and release, and
// drops the click when the finger slid off before it was lifted. A disabled component takes
// no press at all.
//
// Pointer down: the sound first (the start-game sound when `isStartGame`, else the alternative
// click when `isCustomAudioClick`, else the click), then the platform's press handling, then
// the flags are reset and `MotionDown` runs on `_motionDisable` when the button is not
// interactable and `allowMotionDisable` is on, else on `_motion`. Up: once per press, the
// platform's handling and `MotionUp`. Exit (not yet released): marks the press as slid off
// and runs the up handling. Click: dropped when the press was released by sliding off.
#include <memory>

#include "kits/uniui/EPivot.h"
#include "kits/uniui/EUIMotionType.h"
#include "kits/uniui/IMotion.h"
#include "kits/uniui/IUniDynamic.h"
#include "kits/uniui/IUniRichText.h"
#include "kits/uniui/PressGuard.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kestrelvane::UniUI {

class UniButton : public Platform::Button, public IButton, public IAffect {
public:
    // Authored, with their code defaults.
    /// Stored and exposed by Pivot(); nothing acts on it.
    EPivot pivot = EPivot::MiddleCenter;
    /// Press and release motions on or off.
    bool isMotion = false;
    /// A press plays the alternative click.
    bool isCustomAudioClick = false;
    /// A press plays the start-game sound (wins over isCustomAudioClick).
    bool isStartGame = false;
    /// Use `_motionDisable` while the button is not interactable.
    bool allowMotionDisable = false;
    /// The kind of `_motion`.
    EUIMotionType motionType = EUIMotionType::Immediate;
    /// The kind of `_motionDisable`.
    EUIMotionType motionTypeDisable = EUIMotionType::Immediate;
    /// Scale the target graphic's rectangle; otherwise `affectObject`.
    bool isAffectToSelf = true;
    /// What to scale when isAffectToSelf is off.
    Platform::Ref<Platform::RectTransform> affectObject;
    /// The press motion (a strategy held by type name in scene data).
    std::shared_ptr<IMotion> _motion;
    /// The press motion while not interactable.
    std::shared_ptr<IMotion> _motionDisable;

    static void Describe(Platform::TypeBuilder<UniButton>& t);

    EPivot Pivot() const override { return pivot; }
    bool IsMotion() const override { return isMotion; }
    void SetIsMotion(bool value) override { isMotion = value; }
    bool AllowMotionDisable() const override { return allowMotionDisable; }
    bool IsRelease() const override { return press_.IsRelease(); }
    bool IsPrevent() const override { return press_.IsPrevent(); }
    EUIMotionType MotionType() const override { return motionType; }
    EUIMotionType MotionTypeDisable() const override { return motionTypeDisable; }
    std::shared_ptr<IMotion> Motion() const override { return _motion; }
    std::shared_ptr<IMotion> MotionDisable() const override { return _motionDisable; }
    Platform::Vector3 DefaultScale() const override { return defaultScale_; }
    void SetDefaultScale(Platform::Vector3 value) override { defaultScale_ = value; }
    bool IsAffectToSelf() const override { return isAffectToSelf; }
    Platform::Ref<Platform::RectTransform> AffectObject() const override;

    void OnStart() override;
    void OnPointerDown(Platform::PointerEventData& e) override;
    void OnPointerUp(Platform::PointerEventData& e) override;
    void OnPointerExit(Platform::PointerEventData& e) override;
    void OnPointerClick(Platform::PointerEventData& e) override;

protected:
    void InitializeMotion();

private:
    // Plays the press sound through the game's sound player (UniButtonSound.cpp).
    void PlayPressSound() const;

    // Run-time.
    PressGuard press_;
    Platform::Vector3 defaultScale_{0, 0, 0};
};

// The kit button with a rich-text label.
class UniButtonRichText : public UniButton, public IUniRichText {
public:
    // Authored.
    /// The button's label.
    Platform::Ref<Platform::Label> text;

    static void Describe(Platform::TypeBuilder<UniButtonRichText>& t);
    Platform::Ref<Platform::Label> Text() const override { return text; }
};

}  // namespace Kestrelvane::UniUI
