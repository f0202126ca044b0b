#pragma once
// One press of a kit control (the button and the toggle tab share it): the press motion on
// down and on the first release, and the click guard. Down resets the press; up runs once
// per press; an exit before release marks the press as slid off and runs the up handling;
// a click after a press that slid off is dropped. While the control is not interactable and
// allows it, the disabled motion plays instead of the normal one.
#include "kits/uniui/IUniDynamic.h"
#include "kits/uniui/MotionFactory.h"

namespace Kestrelvane::UniUI {

class PressGuard {
public:
    bool IsRelease() const { return isRelease_; }
    bool IsPrevent() const { return isPrevent_; }

    // Chooses the held strategies for the control's kinds when it starts (only with motions).
    static void PrepareMotions(const IUniDynamic& control, std::shared_ptr<IMotion>& motion,
                               std::shared_ptr<IMotion>& motionDisable) {
        if (!control.IsMotion()) return;
        MotionFactory::Prepare(control.MotionType(), motion);
        if (control.AllowMotionDisable()) MotionFactory::Prepare(control.MotionTypeDisable(), motionDisable);
    }

    // After the control's own press handling.
    void Down(const IUniDynamic& control, const IAffect& affect, bool interactable) {
        isRelease_ = false;
        isPrevent_ = false;
        Play(control, affect, interactable, true);
    }
    // `baseUp` is the control's own release handling.
    template <class BaseUp>
    void Up(const IUniDynamic& control, const IAffect& affect, bool interactable, BaseUp baseUp) {
        if (isRelease_) return;
        baseUp();
        isRelease_ = true;
        Play(control, affect, interactable, false);
    }
    // `baseExit` is the control's own exit handling, `up` its whole up handling.
    template <class BaseExit, class Up>
    void Exit(BaseExit baseExit, Up up) {
        if (isRelease_) return;
        baseExit();
        isPrevent_ = true;
        up();
    }
    bool DropsClick() const { return isRelease_ && isPrevent_; }

private:
    static void Play(const IUniDynamic& control, const IAffect& affect, bool interactable, bool down) {
        if (!control.IsMotion()) return;
        std::shared_ptr<IMotion> m = !interactable && control.AllowMotionDisable() ? control.MotionDisable() : control.Motion();
        // A control without a rectangle to scale gives no motion rather than failing every press.
        Platform::Ref<Platform::RectTransform> target = affect.AffectObject();
        if (!m || !target) return;
        if (down) m->MotionDown(affect.DefaultScale(), target);
        else m->MotionUp(affect.DefaultScale(), target);
    }

    bool isRelease_ = false;
    bool isPrevent_ = false;
};

}  // namespace Kestrelvane::UniUI
