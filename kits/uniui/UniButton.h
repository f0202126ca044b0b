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
#include "kits/uniui/KitPressable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kestrelvane::UniUI {

class UniButton : public KitPressable<Platform::Button, IButton>, public IAffect {
public:
    // Authored, with their code defaults.
    /// A press plays the alternative click.
    bool isCustomAudioClick = false;
    /// A press plays the start-game sound (wins over isCustomAudioClick).
    bool isStartGame = false;
    /// Scale the target graphic's rectangle; otherwise `affectObject`.
    bool isAffectToSelf = true;
    /// What to scale when isAffectToSelf is off.
    Platform::Ref<Platform::RectTransform> affectObject;

    static void Describe(Platform::TypeBuilder<UniButton>& t);

    Platform::Vector3 DefaultScale() const override { return defaultScale_; }
    void SetDefaultScale(Platform::Vector3 value) override { defaultScale_ = value; }
    bool IsAffectToSelf() const override { return isAffectToSelf; }
    Platform::Ref<Platform::RectTransform> AffectObject() const override;

    void OnStart() override;

protected:
    // Every press plays the sound first.
    void BeforePress() override { PlayPressSound(); }
    const IAffect& Affect() const override { return *this; }

private:
    // Plays the press sound through the game's sound player (UniButtonSound.cpp).
    void PlayPressSound() const;

    // Run-time.
    Platform::Vector3 defaultScale_{0, 0, 0};
};

// The kit button with a rich-text label.
class UniButtonRichText : public WithRichText<UniButton> {
public:
    static void Describe(Platform::TypeBuilder<UniButtonRichText>& t);
};

}  // namespace Kestrelvane::UniUI
