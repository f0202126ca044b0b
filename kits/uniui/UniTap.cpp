/*
 * Applies a toggle's on state to the objects, sprite, layout size and scale tied to it. A listener
 * attached while the component is enabled calls Refresh, which reads the state from IsOn and
 * ignores the event's argument. The rest scale `defaultScale_` is shared: OnStart takes it from
 * the affected transform, Refresh replaces it for a separate affect object, and the press motions
 * get it through DefaultScale.
 */
#include "kits/uniui/UniTap.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniTap, "Kestrelvane.UniUI.UniTap")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniTapRichText, "Kestrelvane.UniUI.UniTapRichText")

namespace Kestrelvane::UniUI {

void UniTap::Describe(Platform::TypeBuilder<UniTap>& t) {
    // Fields such as `pivot` and `_motion` are inherited, but are listed here because only the
    // toggle's own description is included.
    t.Include<Platform::Toggle>()
        .Field("pivot", &UniTap::pivot)
        .Field("activeObjects", &UniTap::activeObjects)
        .Field("deactiveObjects", &UniTap::deactiveObjects)
        .Field("isMotion", &UniTap::isMotion)
        .Field("allowMotionDisable", &UniTap::allowMotionDisable)
        .Field("isSwitchSprite", &UniTap::isSwitchSprite)
        .Field("activeSprite", &UniTap::activeSprite)
        .Field("deactiveSprite", &UniTap::deactiveSprite)
        .Field("isAffectToSelf", &UniTap::isAffectToSelf)
        .Field("affectObject", &UniTap::affectObject)
        .Field("isExpan", &UniTap::isExpan)
        .Field("isExpanLayout", &UniTap::isExpanLayout)
        .Field("layoutElement", &UniTap::layoutElement)
        .Field("valueExpand", &UniTap::valueExpand)
        .Field("valueFlexible", &UniTap::valueFlexible)
        .Field("selectedScale", &UniTap::selectedScale)
        .Field("unSelectedScale", &UniTap::unSelectedScale)
        .Field("motionType", &UniTap::motionType)
        .Field("motionTypeDisable", &UniTap::motionTypeDisable)
        .Field("_motion", &UniTap::_motion)
        .Field("_motionDisable", &UniTap::_motionDisable);
}

void UniTapRichText::Describe(Platform::TypeBuilder<UniTapRichText>& t) { t.Include<WithRichText<UniTap>>(); }

// The cast gives null when the graphic is missing or is not an image, so callers must test the
// result.
Platform::Image* UniTap::TargetGraphicImage() const { return dynamic_cast<Platform::Image*>(TargetGraphic()); }

Platform::Image* UniTap::GraphicImage() const { return dynamic_cast<Platform::Image*>(graphic.Get()); }

// Null when the chosen graphic is missing; callers test for it and report it.
Platform::Ref<Platform::RectTransform> UniTap::AffectObject() const {
    Platform::Graphic* g = isAffectToSelf ? TargetGraphic() : affectObject.Get();
    return g ? Platform::Ref<Platform::RectTransform>(g->GetComponent<Platform::RectTransform>()) : nullptr;
}

void UniTap::MissingError(const char* what) const {
    Platform::Log::Error("Toggle tab '" + GetSceneObject().Name() + "' has no " + what);
}

void UniTap::OnEnable() {
    Platform::Toggle::OnEnable();
    // Bound once and kept, so OnDisable can remove the very action that was added. The cast picks
    // the overload taking a bool over the toggle's accessor of the same name.
    if (!listener_) listener_ = Platform::Action<bool>::Bind(this, static_cast<void (UniTap::*)(bool)>(&UniTap::OnValueChanged));
    OnValueChanged().Add(listener_);
}

void UniTap::OnDisable() {
    Platform::Toggle::OnDisable();
    OnValueChanged().Remove(listener_);
}

void UniTap::OnStart() {
    Platform::Toggle::OnStart();
    InitializeMotion();
    // The rest scale is taken with motions off too: a later selected scale returns to it.
    if (Platform::RectTransform* r = AffectObject().Get()) {
        defaultScale_ = r->GetTransform().LocalScale();
        // Overwrites any authored unselected scale with the one found on the object.
        unSelectedScale = defaultScale_;
    } else {
        MissingError(isAffectToSelf ? "target graphic to scale" : "affect object");
    }
}

void UniTap::OnValueChanged(bool) { Refresh(); }

void UniTap::Refresh() {
    const bool on = IsOn();
    // Empty entries are skipped. An object in both lists follows the second loop: hidden while on,
    // shown while off.
    for (const auto& r : activeObjects)
        if (r) r->GetSceneObject().SetActive(on);
    for (const auto& r : deactiveObjects)
        if (r) r->GetSceneObject().SetActive(!on);

    if (isSwitchSprite) {
        Platform::Sprite* sprite = (on ? activeSprite : deactiveSprite).Get();
        Platform::Image* image = isAffectToSelf ? TargetGraphicImage() : affectObject.Get();
        // Only a missing image is reported; an unassigned sprite is passed on as null.
        if (image) image->SetSprite(sprite);
        else MissingError(isAffectToSelf ? "image as its target graphic for the sprite swap" : "affect object for the sprite swap");
    }
    if (!isExpan) return;

    if (isExpanLayout)
        if (Platform::LayoutElement* e = layoutElement.Get()) {
            Platform::Vector2 pair = on ? valueExpand : valueFlexible;
            // With the default pairs, a width of 0 becomes 1 when the tab turns on and -1 when it
            // turns off; after that this test fails and the width is left alone.
            if (e->flexibleWidth >= 0.0f) e->flexibleWidth = pair.x;
            if (e->flexibleHeight >= 0.0f) e->flexibleHeight = pair.y;
        }

    if (!isAffectToSelf) {
        if (Platform::RectTransform* r = AffectObject().Get()) {
            // Stored as well as applied, so the next press returns to this scale and not to the
            // one read at start. With the default selected scale of (0, 0, 0) the object shrinks
            // to nothing while on.
            defaultScale_ = on ? selectedScale : unSelectedScale;
            r->GetTransform().SetLocalScale(defaultScale_);
        } else {
            MissingError("affect object to scale");
        }
    }
}

}  // namespace Kestrelvane::UniUI
