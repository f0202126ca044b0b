/*
 * Joins single values of an animator to single model values, each call returning the disposable of
 * the binding it made. Arguments run from the general to the particular: the animator, then a
 * selector where the value is one of several (a parameter, layer, IK goal or IK hint), then the
 * model side, and last the optional filters, with a binding type before them where one is taken.
 * Outside the triggers, that binding type decides which way values travel. The class keeps no
 * state between calls, so a caller tracks its bindings through the disposables it gets back.
 */
#pragma once
// Binds an animator's flags, root pose, parameters (by name or id), layer weights, speed and IK
// goals and hints, tied to the animator. The trigger operations set the trigger for every distinct
// value that arrives; the id forms then put the model flag back to false.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/animation/Animator.h"

namespace ReactiveExtras::Bindings {

// There are only static functions, so nothing has to be constructed. Overloads of one name are
// told apart by the selector and by the model arguments, either one PropertyPtr or a Getter
// followed by a Setter. The binding type stands before the filters, so a caller that wants filters
// with the usual direction still has to spell out BindingTypes::Default.
class AnimatorExtensions {
public:
    // This carries only the on/off flag of root motion. Where the root stands and how it is turned
    // are bound apart, through the two value types of BindRootPositionTo.
    static Platform::Rx::DisposablePtr BindRootMotionTo(Platform::Animator* input, PropertyPtr<bool> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<bool> filters = {});
    // The getter is called again at each poll, so it should be cheap and free of side effects.
    static Platform::Rx::DisposablePtr BindRootMotionTo(Platform::Animator* input, Getter<bool> getter, Setter<bool> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<bool> filters = {});
    // The value type of the property picks between this overload and the Quaternion one below.
    static Platform::Rx::DisposablePtr BindRootPositionTo(Platform::Animator* input, PropertyPtr<Platform::Vector3> property,
                                                          BindingTypes bindingType = BindingTypes::Default,
                                                          Filters::FilterList<Platform::Vector3> filters = {});
    // The two getter forms of this name differ only in the value type of their accessors. Passing
    // variables already typed as Getter<Vector3> and Setter<Vector3> makes the choice explicit
    // where a lambda's result could convert to both.
    static Platform::Rx::DisposablePtr BindRootPositionTo(Platform::Animator* input, Getter<Platform::Vector3> getter,
                                                          Setter<Platform::Vector3> setter,
                                                          BindingTypes bindingType = BindingTypes::Default,
                                                          Filters::FilterList<Platform::Vector3> filters = {});
    // The name is shared with the Vector3 form, but the value here is a Quaternion. Binding the
    // full root pose therefore takes two calls and gives two disposables to keep.
    static Platform::Rx::DisposablePtr BindRootPositionTo(Platform::Animator* input, PropertyPtr<Platform::Quaternion> property,
                                                          BindingTypes bindingType = BindingTypes::Default,
                                                          Filters::FilterList<Platform::Quaternion> filters = {});
    // The filter list is typed by the value as well, so one built for the Vector3 overload cannot
    // be passed here.
    static Platform::Rx::DisposablePtr BindRootPositionTo(Platform::Animator* input, Getter<Platform::Quaternion> getter,
                                                          Setter<Platform::Quaternion> setter,
                                                          BindingTypes bindingType = BindingTypes::Default,
                                                          Filters::FilterList<Platform::Quaternion> filters = {});
    // This is a flag of the animator as a whole, so it takes no parameter name and is independent
    // of the trigger bindings at the end of the class.
    static Platform::Rx::DisposablePtr BindFireEventsTo(Platform::Animator* input, PropertyPtr<bool> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<bool> filters = {});
    // A polled model is seen only at the moments it is read. A flag that goes from true to false
    // and back to true between two polls looks unchanged; use the property form where such short
    // changes matter.
    static Platform::Rx::DisposablePtr BindFireEventsTo(Platform::Animator* input, Getter<bool> getter, Setter<bool> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<bool> filters = {});
    // No goal is passed because the flag belongs to the whole animator, unlike the IK bindings
    // further down, which address one goal or hint per call.
    static Platform::Rx::DisposablePtr BindStabilizeFeetTo(Platform::Animator* input, PropertyPtr<bool> property,
                                                           BindingTypes bindingType = BindingTypes::Default,
                                                           Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindStabilizeFeetTo(Platform::Animator* input, Getter<bool> getter, Setter<bool> setter,
                                                           BindingTypes bindingType = BindingTypes::Default,
                                                           Filters::FilterList<bool> filters = {});
    // For parameters the value type is part of the function's name rather than left to
    // overloading, so the function must match the kind of parameter: BindBoolTo for a bool,
    // BindFloatTo for a float, BindIntTo for an int.
    static Platform::Rx::DisposablePtr BindBoolTo(Platform::Animator* input, const std::string& parameter,
                                                  PropertyPtr<bool> property, BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<bool> filters = {});
    // The two accessors reach the model only; the animator's side of the binding comes from the
    // animator and the parameter name.
    static Platform::Rx::DisposablePtr BindBoolTo(Platform::Animator* input, const std::string& parameter, Getter<bool> getter,
                                                  Setter<bool> setter, BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<bool> filters = {});
    // The property must hold a float exactly. A shared pointer to a property of int does not
    // convert to this type, so such a model needs BindIntTo or the accessor form, where the caller
    // can convert.
    static Platform::Rx::DisposablePtr BindFloatTo(Platform::Animator* input, const std::string& parameter,
                                                   PropertyPtr<float> property, BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    // Accessors can adapt a model of another type, but the round trip should keep the value. With
    // a setter that truncates to int, 2.6 is stored as 2 and the next read gives 2.0, which is not
    // what the animator held.
    static Platform::Rx::DisposablePtr BindFloatTo(Platform::Animator* input, const std::string& parameter, Getter<float> getter,
                                                   Setter<float> setter, BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    // The int is the value being bound; the parameter itself is still chosen by its name here.
    static Platform::Rx::DisposablePtr BindIntTo(Platform::Animator* input, const std::string& parameter,
                                                 PropertyPtr<int> property, BindingTypes bindingType = BindingTypes::Default,
                                                 Filters::FilterList<int> filters = {});
    static Platform::Rx::DisposablePtr BindIntTo(Platform::Animator* input, const std::string& parameter, Getter<int> getter,
                                                 Setter<int> setter, BindingTypes bindingType = BindingTypes::Default,
                                                 Filters::FilterList<int> filters = {});
    // From here on the parameter is chosen by an int id. A string literal cannot land here, since
    // a character pointer does not convert to int, while a literal 0 does, because the exact int
    // match beats a conversion to std::string.
    static Platform::Rx::DisposablePtr BindBoolTo(Platform::Animator* input, int parameter, PropertyPtr<bool> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindBoolTo(Platform::Animator* input, int parameter, Getter<bool> getter,
                                                  Setter<bool> setter, BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<bool> filters = {});
    // The id is a plain int, so the compiler cannot check that it belongs to a float parameter, or
    // that it is an id at all and not some other number.
    static Platform::Rx::DisposablePtr BindFloatTo(Platform::Animator* input, int parameter, PropertyPtr<float> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindFloatTo(Platform::Animator* input, int parameter, Getter<float> getter,
                                                   Setter<float> setter, BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    // Two ints play different roles: the bare argument picks the parameter, and the one inside the
    // property is the value. The wrapper keeps them from being swapped unnoticed.
    static Platform::Rx::DisposablePtr BindIntTo(Platform::Animator* input, int parameter, PropertyPtr<int> property,
                                                 BindingTypes bindingType = BindingTypes::Default,
                                                 Filters::FilterList<int> filters = {});
    static Platform::Rx::DisposablePtr BindIntTo(Platform::Animator* input, int parameter, Getter<int> getter, Setter<int> setter,
                                                 BindingTypes bindingType = BindingTypes::Default,
                                                 Filters::FilterList<int> filters = {});
    // The int is a layer here, not a parameter id. Passing 1 means layer 1, whereas BindFloatTo
    // with 1 means the parameter whose id is 1, and both calls compile with the same remaining
    // arguments.
    static Platform::Rx::DisposablePtr BindLayerWeightTo(Platform::Animator* input, int layer, PropertyPtr<float> property,
                                                         BindingTypes bindingType = BindingTypes::Default,
                                                         Filters::FilterList<float> filters = {});
    // One binding covers one layer. To drive two layers from the same model value, call this twice
    // with the same accessors and keep both disposables.
    static Platform::Rx::DisposablePtr BindLayerWeightTo(Platform::Animator* input, int layer, Getter<float> getter,
                                                         Setter<float> setter, BindingTypes bindingType = BindingTypes::Default,
                                                         Filters::FilterList<float> filters = {});
    // One speed applies to the animator, hence no selector. A float parameter that happens to be
    // called speed is a different value and goes through BindFloatTo.
    static Platform::Rx::DisposablePtr BindSpeedTo(Platform::Animator* input, PropertyPtr<float> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindSpeedTo(Platform::Animator* input, Getter<float> getter, Setter<float> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    // A hint has a position binding only; the rotation and weight bindings below are declared for
    // goals.
    static Platform::Rx::DisposablePtr BindIkHintPositionTo(Platform::Animator* input, Platform::AvatarIKHint ikHint,
                                                            PropertyPtr<Platform::Vector3> property,
                                                            BindingTypes bindingType = BindingTypes::Default,
                                                            Filters::FilterList<Platform::Vector3> filters = {});
    static Platform::Rx::DisposablePtr BindIkHintPositionTo(Platform::Animator* input, Platform::AvatarIKHint ikHint,
                                                            Getter<Platform::Vector3> getter, Setter<Platform::Vector3> setter,
                                                            BindingTypes bindingType = BindingTypes::Default,
                                                            Filters::FilterList<Platform::Vector3> filters = {});
    // Only the target position is bound. How strongly it applies is a separate float, bound
    // through BindIkPositionWeightnTo, so a goal driven completely takes four bindings: position,
    // rotation and a weight for each.
    static Platform::Rx::DisposablePtr BindIkPositionTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                        PropertyPtr<Platform::Vector3> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<Platform::Vector3> filters = {});
    // The vector travels as a whole. If the model moves from (0, 1, 0) to (0, 1, 2), all three
    // coordinates are handed over, not just the one that changed.
    static Platform::Rx::DisposablePtr BindIkPositionTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                        Getter<Platform::Vector3> getter, Setter<Platform::Vector3> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<Platform::Vector3> filters = {});
    // Position and rotation of one goal are separate bindings with separate disposables, so one
    // can be ended while the other goes on.
    static Platform::Rx::DisposablePtr BindIkRotationTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                        PropertyPtr<Platform::Quaternion> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<Platform::Quaternion> filters = {});
    // The goal is passed once, when the binding is made. To move the model to another goal,
    // dispose this binding and make a new one.
    static Platform::Rx::DisposablePtr BindIkRotationTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                        Getter<Platform::Quaternion> getter, Setter<Platform::Quaternion> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<Platform::Quaternion> filters = {});
    // The weight belongs to the position of this goal alone; its rotation has a weight of its own
    // below.
    static Platform::Rx::DisposablePtr BindIkPositionWeightnTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                               PropertyPtr<float> property,
                                                               BindingTypes bindingType = BindingTypes::Default,
                                                               Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindIkPositionWeightnTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                               Getter<float> getter, Setter<float> setter,
                                                               BindingTypes bindingType = BindingTypes::Default,
                                                               Filters::FilterList<float> filters = {});
    // The same float property may be given to this and to the position weight when both should
    // follow one model value; they remain two bindings.
    static Platform::Rx::DisposablePtr BindIkRotationWeightTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                              PropertyPtr<float> property,
                                                              BindingTypes bindingType = BindingTypes::Default,
                                                              Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindIkRotationWeightTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                              Getter<float> getter, Setter<float> setter,
                                                              BindingTypes bindingType = BindingTypes::Default,
                                                              Filters::FilterList<float> filters = {});

    // Triggers. The name forms bind one way whatever `bindingType` says and never call
    // `setter`; the id forms write false into the model after each trigger (the getter form
    // through `setter`, which must then be present).
    static Platform::Rx::DisposablePtr BindTriggerTo(Platform::Animator* input, const std::string& parameter,
                                                     PropertyPtr<bool> property, Filters::FilterList<bool> filters = {});
    // The binding type sits between the setter and the filters, which makes the filters the sixth
    // argument. In the id form with accessors they are the fifth, so a call moved from one to the
    // other has to drop the binding type.
    static Platform::Rx::DisposablePtr BindTriggerTo(Platform::Animator* input, const std::string& parameter, Getter<bool> getter,
                                                     Setter<bool> setter, BindingTypes bindingType = BindingTypes::Default,
                                                     Filters::FilterList<bool> filters = {});
    // The property must be one that this binding may write to, because of the reset. Other
    // observers of the same property see that false as well.
    static Platform::Rx::DisposablePtr BindTriggerTo(Platform::Animator* input, int parameter, PropertyPtr<bool> property,
                                                     Filters::FilterList<bool> filters = {});
    // The setter has a real job here, unlike in the name form. A call that passed an empty setter
    // there cannot be moved to an id unchanged.
    static Platform::Rx::DisposablePtr BindTriggerTo(Platform::Animator* input, int parameter, Getter<bool> getter,
                                                     Setter<bool> setter, Filters::FilterList<bool> filters = {});
};

}  // namespace ReactiveExtras::Bindings
