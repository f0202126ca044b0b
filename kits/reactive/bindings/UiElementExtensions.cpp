/*
 * Binds a graphic by finding its transform and leaving the actual work to TransformExtensions. The
 * binding returned from there is already tied to the transform; each method here then ties it to
 * the graphic as well. No getter or setter is built in this layer, so a change to how position,
 * rotation or scale is read belongs in TransformExtensions.
 */
#include "kits/reactive/bindings/UiElementExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"
#include "kits/reactive/bindings/TransformExtensions.h"

namespace ReactiveExtras::Bindings {

using Platform::Quaternion;
using Platform::Vector3;
using Platform::Rx::DisposablePtr;

namespace {

// Require sees the graphic before it is dereferenced. The result is the address of a reference, so
// callers need no null check of their own.
Platform::Transform* TransformOf(Platform::Graphic* input) { return &Detail::Require(input)->GetTransform(); }

}  // namespace

// Without the outer Tie the binding would hang on the transform's lifetime alone, and the end of
// the graphic would not count.
DisposablePtr UiElementExtensions::BindPositionTo(Platform::Graphic* input, PropertyPtr<Vector3> property,
                                                  BindingTypes bindingType, Filters::FilterList<Vector3> filters) {
    return Detail::Tie(
        TransformExtensions::BindPositionTo(TransformOf(input), std::move(property), bindingType, std::move(filters)), input);
}

// The model's getter and setter pass through untouched; TransformExtensions adds the pair for the
// transform.
DisposablePtr UiElementExtensions::BindPositionTo(Platform::Graphic* input, Getter<Vector3> getter, Setter<Vector3> setter,
                                                  BindingTypes bindingType, Filters::FilterList<Vector3> filters) {
    return Detail::Tie(TransformExtensions::BindPositionTo(TransformOf(input), std::move(getter), std::move(setter), bindingType,
                                                           std::move(filters)),
                       input);
}

DisposablePtr UiElementExtensions::BindRotationTo(Platform::Graphic* input, PropertyPtr<Quaternion> property,
                                                  BindingTypes bindingType, Filters::FilterList<Quaternion> filters) {
    return Detail::Tie(
        TransformExtensions::BindRotationTo(TransformOf(input), std::move(property), bindingType, std::move(filters)), input);
}

// The outer Tie takes the graphic itself and not the transform, which the inner call has already
// used.
DisposablePtr UiElementExtensions::BindRotationTo(Platform::Graphic* input, Getter<Quaternion> getter, Setter<Quaternion> setter,
                                                  BindingTypes bindingType, Filters::FilterList<Quaternion> filters) {
    return Detail::Tie(TransformExtensions::BindRotationTo(TransformOf(input), std::move(getter), std::move(setter), bindingType,
                                                           std::move(filters)),
                       input);
}

DisposablePtr UiElementExtensions::BindScaleTo(Platform::Graphic* input, PropertyPtr<Vector3> property, BindingTypes bindingType,
                                               Filters::FilterList<Vector3> filters) {
    return Detail::Tie(TransformExtensions::BindScaleTo(TransformOf(input), std::move(property), bindingType, std::move(filters)),
                       input);
}

// Inherits the local scale from the transform form, whereas position and rotation are in world
// space.
DisposablePtr UiElementExtensions::BindScaleTo(Platform::Graphic* input, Getter<Vector3> getter, Setter<Vector3> setter,
                                               BindingTypes bindingType, Filters::FilterList<Vector3> filters) {
    return Detail::Tie(TransformExtensions::BindScaleTo(TransformOf(input), std::move(getter), std::move(setter), bindingType,
                                                        std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
