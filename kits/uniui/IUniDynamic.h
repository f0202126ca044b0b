#pragma once
// What the kit's pressable controls tell about their press motions (no behaviour of its own).
#include <memory>

#include "kits/uniui/EPivot.h"
#include "kits/uniui/EUIMotionType.h"
#include "kits/uniui/IMotion.h"

namespace Kestrelvane::UniUI {

class IUniDynamic {
public:
    virtual ~IUniDynamic() = default;
    virtual EPivot Pivot() const = 0;
    virtual bool IsMotion() const = 0;
    virtual void SetIsMotion(bool value) = 0;
    virtual bool AllowMotionDisable() const = 0;
    virtual bool IsRelease() const = 0;
    virtual bool IsPrevent() const = 0;
    virtual EUIMotionType MotionType() const = 0;
    virtual EUIMotionType MotionTypeDisable() const = 0;
    virtual std::shared_ptr<IMotion> Motion() const = 0;
    virtual std::shared_ptr<IMotion> MotionDisable() const = 0;
};

// A kit button; nothing beyond IUniDynamic.
class IButton : public IUniDynamic {};

// What a press motion scales and from which rest scale.
class IAffect {
public:
    virtual ~IAffect() = default;
    virtual Platform::Vector3 DefaultScale() const = 0;
    virtual void SetDefaultScale(Platform::Vector3 value) = 0;
    virtual bool IsAffectToSelf() const = 0;
    virtual Platform::Ref<Platform::RectTransform> AffectObject() const = 0;
};

}  // namespace Kestrelvane::UniUI
