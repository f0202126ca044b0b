#pragma once
// What the kit's pressable controls (the button and the toggle tab) share: the press-motion
// settings that IUniDynamic reports, and the pointer handling of PressGuard around the
// platform control's own. `Control` is the platform control, `Dynamic` the kit interface the
// control reports through; the final class says which IAffect the motions scale.
#include <memory>

#include "kits/uniui/EPivot.h"
#include "kits/uniui/EUIMotionType.h"
#include "kits/uniui/IMotion.h"
#include "kits/uniui/IUniDynamic.h"
#include "kits/uniui/PressGuard.h"
#include "platform/ui/PointerEventData.h"

namespace Kestrelvane::UniUI {

template <class Control, class Dynamic>
class KitPressable : public Control, public Dynamic {
public:
    // Authored, with their code defaults.
    /// Stored and exposed by Pivot(); nothing acts on it.
    EPivot pivot = EPivot::MiddleCenter;
    /// Press and release motions on or off.
    bool isMotion = false;
    /// Use `_motionDisable` while the control is not interactable.
    bool allowMotionDisable = false;
    /// The kind of `_motion`.
    EUIMotionType motionType = EUIMotionType::Immediate;
    /// The kind of `_motionDisable`.
    EUIMotionType motionTypeDisable = EUIMotionType::Immediate;
    /// The press motion (a strategy held by type name in scene data).
    std::shared_ptr<IMotion> _motion;
    /// The press motion while not interactable.
    std::shared_ptr<IMotion> _motionDisable;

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

    void OnPointerDown(Platform::PointerEventData& e) override {
        BeforePress();
        Control::OnPointerDown(e);
        press_.Down(*this, Affect(), this->Interactable());
    }
    void OnPointerUp(Platform::PointerEventData& e) override {
        press_.Up(*this, Affect(), this->Interactable(), [&] { Control::OnPointerUp(e); });
    }
    void OnPointerExit(Platform::PointerEventData& e) override {
        press_.Exit([&] { Control::OnPointerExit(e); }, [&] { OnPointerUp(e); });
    }
    void OnPointerClick(Platform::PointerEventData& e) override {
        if (press_.DropsClick()) return;
        Control::OnPointerClick(e);
    }

protected:
    // Runs first on every press (the button's sound).
    virtual void BeforePress() {}
    // What the motions scale and from which rest scale.
    virtual const IAffect& Affect() const = 0;
    // Chooses the held strategies for the chosen kinds (only with motions).
    void InitializeMotion() { PressGuard::PrepareMotions(*this, _motion, _motionDisable); }

private:
    // Run-time.
    PressGuard press_;
};

}  // namespace Kestrelvane::UniUI
