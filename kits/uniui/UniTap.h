#pragma once
// The kit's toggle tab: a platform toggle that presses and releases with the kit button's
// press motions and click guard (KitPressable), without sounds, and refreshes the tab's look on
// every change of its on state, in this order: objects shown only when on and only when off;
// the sprite swap (onto the target graphic's image, or onto `affectObject`); then, only with
// `isExpan`, the layout element's flexible size (each axis replaced only where it is 0 or
// more, so a -1 stays for good) and, for a separate affect object, its selected or unselected
// scale, set at once and used as the rest scale of later presses. Nothing refreshes on enable
// or start: the scene's own look stands until the first change. A missing image or affect
// object logs one error naming the tab and that step is skipped.
#include <memory>
#include <vector>

#include "kits/uniui/EPivot.h"
#include "kits/uniui/EUIMotionType.h"
#include "kits/uniui/IMotion.h"
#include "kits/uniui/IUniDynamic.h"
#include "kits/uniui/IUniRichText.h"
#include "kits/uniui/KitPressable.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace Kestrelvane::UniUI {

using RectList = std::vector<Platform::Ref<Platform::RectTransform>>;

class IToggle : public IUniDynamic {
public:
    virtual bool IsSwitchSprite() const = 0;
    virtual const RectList& ActiveObjects() const = 0;
    virtual void SetActiveObjects(RectList value) = 0;
    virtual const RectList& DeactiveObjects() const = 0;
    virtual void SetDeactiveObjects(RectList value) = 0;
    virtual Platform::Ref<Platform::Sprite> ActiveSprite() const = 0;
    virtual void SetActiveSprite(Platform::Ref<Platform::Sprite> value) = 0;
    virtual Platform::Ref<Platform::Sprite> DeactiveSprite() const = 0;
    virtual void SetDeactiveSprite(Platform::Ref<Platform::Sprite> value) = 0;
    virtual Platform::Image* TargetGraphicImage() const = 0;
    virtual Platform::Image* GraphicImage() const = 0;
};

class IToggleAffect : public IAffect {
public:
    virtual bool IsExpan() const = 0;
    virtual Platform::Ref<Platform::LayoutElement> LayoutElement() const = 0;
    virtual Platform::Vector2 ValueExpand() const = 0;
    virtual Platform::Vector2 ValueFlexible() const = 0;
    virtual Platform::Vector3 SelectedScale() const = 0;
    virtual Platform::Vector3 UnSelectedScale() const = 0;
};

class UniTap : public KitPressable<Platform::Toggle, IToggle>, public IToggleAffect {
public:
    // Authored, with their code defaults.
    /// Shown while on, hidden while off.
    RectList activeObjects;
    /// Shown while off, hidden while on.
    RectList deactiveObjects;
    /// Swap the sprite with the on state.
    bool isSwitchSprite = false;
    /// The sprite while on.
    Platform::Ref<Platform::Sprite> activeSprite;
    /// The sprite while off.
    Platform::Ref<Platform::Sprite> deactiveSprite;
    /// Motions, sprites and scales go to the target graphic; otherwise to `affectObject`.
    bool isAffectToSelf = true;
    /// The separate target when isAffectToSelf is off.
    Platform::Ref<Platform::Image> affectObject;
    /// The on state also changes the layout size and the selected scale.
    bool isExpan = false;
    /// The on state changes `layoutElement`'s flexible size.
    bool isExpanLayout = false;
    /// The tab's layout element.
    Platform::Ref<Platform::LayoutElement> layoutElement;
    /// Flexible width and height while on ((1, 1)).
    Platform::Vector2 valueExpand{1.0f, 1.0f};
    /// Flexible width and height while off ((-1, -1)).
    Platform::Vector2 valueFlexible{-1.0f, -1.0f};
    /// The affect object's scale while on ((0, 0, 0)).
    Platform::Vector3 selectedScale{0.0f, 0.0f, 0.0f};
    /// The affect object's scale while off (taken from the object at start).
    Platform::Vector3 unSelectedScale{0.0f, 0.0f, 0.0f};

    static void Describe(Platform::TypeBuilder<UniTap>& t);

    using Platform::Toggle::OnValueChanged;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    bool IsSwitchSprite() const override { return isSwitchSprite; }
    const RectList& ActiveObjects() const override { return activeObjects; }
    void SetActiveObjects(RectList value) override { activeObjects = std::move(value); }
    const RectList& DeactiveObjects() const override { return deactiveObjects; }
    void SetDeactiveObjects(RectList value) override { deactiveObjects = std::move(value); }
    Platform::Ref<Platform::Sprite> ActiveSprite() const override { return activeSprite; }
    void SetActiveSprite(Platform::Ref<Platform::Sprite> value) override { activeSprite = std::move(value); }
    Platform::Ref<Platform::Sprite> DeactiveSprite() const override { return deactiveSprite; }
    void SetDeactiveSprite(Platform::Ref<Platform::Sprite> value) override { deactiveSprite = std::move(value); }
    Platform::Image* TargetGraphicImage() const override;
    Platform::Image* GraphicImage() const override;

    bool IsExpan() const override { return isExpan; }
    Platform::Ref<Platform::LayoutElement> LayoutElement() const override { return layoutElement; }
    Platform::Vector2 ValueExpand() const override { return valueExpand; }
    Platform::Vector2 ValueFlexible() const override { return valueFlexible; }
    Platform::Vector3 SelectedScale() const override { return selectedScale; }
    Platform::Vector3 UnSelectedScale() const override { return unSelectedScale; }

    Platform::Vector3 DefaultScale() const override { return defaultScale_; }
    void SetDefaultScale(Platform::Vector3 value) override { defaultScale_ = value; }
    bool IsAffectToSelf() const override { return isAffectToSelf; }
    Platform::Ref<Platform::RectTransform> AffectObject() const override;

protected:
    const IAffect& Affect() const override { return *this; }

private:
    void OnValueChanged(bool isOn);
    void Refresh();
    void MissingError(const char* what) const;

    // Run-time.
    Platform::Vector3 defaultScale_{0, 0, 0};
    Platform::Action<bool> listener_;
};

// The tab with a rich-text label.
class UniTapRichText : public WithRichText<UniTap> {
public:
    static void Describe(Platform::TypeBuilder<UniTapRichText>& t);
};

}  // namespace Kestrelvane::UniUI
