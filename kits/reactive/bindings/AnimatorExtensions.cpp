/*
 * Binds single values of an animator to a model given as a property or as a getter and setter
 * pair. Most methods take one path: Require rejects a null animator, two lambdas wrap the read and
 * the write, GenericBindings::Bind connects them to the model under the binding type and filters,
 * and Tie ends the binding with the animator. Triggers differ because nothing is read back from
 * them, and those with an int parameter build their own stream. No state is kept here between
 * calls; what a binding needs is captured in its lambdas.
 */
#include "kits/reactive/bindings/AnimatorExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

// The flags for root motion, fired events and stabilized feet are data members of the animator, so
// their lambdas read and assign them directly, where the other bindings go through calls. A null
// property is not tested here but passed on to GenericBindings.
DisposablePtr AnimatorExtensions::BindRootMotionTo(Platform::Animator* input, PropertyPtr<bool> property,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    // Require comes before anything is built, so a null animator throws ArgumentNullError and
    // leaves no half-made binding behind. Both lambdas copy e, because they are called after this
    // method has returned and its locals are gone.
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // The member is read inside the lambda, so each call gives the current flag and not the one
    // that held when the binding was made.
    Getter<bool> get = [e] { return e->applyRootMotion; };
    Setter<bool> set = [e](const bool& v) { e->applyRootMotion = v; };
    // get and set are moved into the binding and must not be used after this call. The raw input
    // pointer is untouched by the moves and serves as the owner to which Tie attaches the result.
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// Here the model is a pair of callbacks, so its value need not live in a ReactiveProperty. The
// callbacks may run for as long as the binding lives, so whatever they capture has to last that
// long too.
DisposablePtr AnimatorExtensions::BindRootMotionTo(Platform::Animator* input, Getter<bool> getter, Setter<bool> setter,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->applyRootMotion; };
    Setter<bool> set = [e](const bool& v) { e->applyRootMotion = v; };
    // The order of the four functions matters: the animator's pair comes first and the model's
    // pair second. Both pairs have the same types, so swapping them would still compile and would
    // exchange the two ends of the binding.
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

// This name is shared by overloads for two value types, and the type of the property decides which
// is called. A Vector3 property reaches the root position, a Quaternion property the root
// rotation.
DisposablePtr AnimatorExtensions::BindRootPositionTo(Platform::Animator* input, PropertyPtr<Platform::Vector3> property,
                                                     BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e] { return e->RootPosition(); };
    // The vector is handed over whole, with no merging of components. A model that wants to move
    // only x from (4, 2, 3) to (5, 2, 3) has to supply the 2 and the 3 as well.
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->SetRootPosition(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

// The value type of the two callbacks selects this overload over the Quaternion one. Getter and
// setter must both deal in Vector3, since one Bind<Platform::Vector3> call takes them together
// with the animator's pair.
DisposablePtr AnimatorExtensions::BindRootPositionTo(Platform::Animator* input, Getter<Platform::Vector3> getter,
                                                     Setter<Platform::Vector3> setter, BindingTypes bindingType,
                                                     Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // The position is fetched anew at each call, so movement of the root between two reads shows
    // up in the second.
    Getter<Platform::Vector3> get = [e] { return e->RootPosition(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->SetRootPosition(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

// With a Quaternion the binding works on the root rotation, although the method name speaks of the
// position. Binding a full root pose takes two calls, one for each value type, and gives two
// disposables with separate filters and binding types.
DisposablePtr AnimatorExtensions::BindRootPositionTo(Platform::Animator* input, PropertyPtr<Platform::Quaternion> property,
                                                     BindingTypes bindingType,
                                                     Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e] { return e->RootRotation(); };
    // The rotation goes on exactly as it arrives: it is not normalized here, so a model that
    // computes its quaternions has to deliver them in the form the animator expects.
    Setter<Platform::Quaternion> set = [e](const Platform::Quaternion& v) { e->SetRootRotation(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(property),
                                                                   bindingType, std::move(filters)),
                       input);
}

// Callback form of the rotation binding. When changing it, keep it in step with the property form
// above: both must read RootRotation and write SetRootRotation, or the same value would behave
// differently depending on how the model is supplied.
DisposablePtr AnimatorExtensions::BindRootPositionTo(Platform::Animator* input, Getter<Platform::Quaternion> getter,
                                                     Setter<Platform::Quaternion> setter, BindingTypes bindingType,
                                                     Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e] { return e->RootRotation(); };
    Setter<Platform::Quaternion> set = [e](const Platform::Quaternion& v) { e->SetRootRotation(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(getter),
                                                                   std::move(setter), bindingType, std::move(filters)),
                       input);
}

// Works on fireEvents alone. The other flags are bool members too, so a wrong member name in one
// of these lambdas would compile without complaint; the getter and the setter have to name the
// same one.
DisposablePtr AnimatorExtensions::BindFireEventsTo(Platform::Animator* input, PropertyPtr<bool> property,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->fireEvents; };
    Setter<bool> set = [e](const bool& v) { e->fireEvents = v; };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// The flag's current value is not copied to the model by this method itself. Whether and when a
// first value crosses is left to GenericBindings and the binding type.
DisposablePtr AnimatorExtensions::BindFireEventsTo(Platform::Animator* input, Getter<bool> getter, Setter<bool> setter,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->fireEvents; };
    Setter<bool> set = [e](const bool& v) { e->fireEvents = v; };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

// Each call makes a new binding and does not look for an earlier one on the same flag. Binding the
// flag twice leaves two bindings at work, until each is disposed or the animator is destroyed.
DisposablePtr AnimatorExtensions::BindStabilizeFeetTo(Platform::Animator* input, PropertyPtr<bool> property,
                                                      BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->stabilizeFeet; };
    Setter<bool> set = [e](const bool& v) { e->stabilizeFeet = v; };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// The filters are a list of bool filters passed through unread; this method neither applies nor
// orders them, so their effect is the same as in the other bindings that go through
// GenericBindings.
DisposablePtr AnimatorExtensions::BindStabilizeFeetTo(Platform::Animator* input, Getter<bool> getter, Setter<bool> setter,
                                                      BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->stabilizeFeet; };
    Setter<bool> set = [e](const bool& v) { e->stabilizeFeet = v; };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

// Binds a bool parameter of the animator picked by its name. The name is fixed when the binding is
// made; following another parameter takes a new binding.
DisposablePtr AnimatorExtensions::BindBoolTo(Platform::Animator* input, const std::string& parameter, PropertyPtr<bool> property,
                                             BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // The name is copied into k because parameter is only a reference, often to a temporary made
    // from a literal. Capturing the reference would leave the lambda with a dangling name once the
    // caller's statement ends.
    Getter<bool> get = [e, k = std::string(parameter)] { return e->GetBool(k); };
    // The setter holds its own copy of the name, as the two lambdas are moved into the binding
    // separately and neither may depend on the other.
    Setter<bool> set = [e, k = std::string(parameter)](const bool& v) { e->SetBool(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// A string literal chooses this overload and an integer the one further down, because a literal
// converts to std::string but not to int. The rest of the path is the same for both.
DisposablePtr AnimatorExtensions::BindBoolTo(Platform::Animator* input, const std::string& parameter, Getter<bool> getter,
                                             Setter<bool> setter, BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e, k = std::string(parameter)] { return e->GetBool(k); };
    Setter<bool> set = [e, k = std::string(parameter)](const bool& v) { e->SetBool(k, v); };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

// The property's value type has to match the method: a property of int is not accepted here, so no
// number is silently converted on its way to the animator.
DisposablePtr AnimatorExtensions::BindFloatTo(Platform::Animator* input, const std::string& parameter,
                                              PropertyPtr<float> property, BindingTypes bindingType,
                                              Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = std::string(parameter)] { return e->GetFloat(k); };
    // A value that gets past the filters is written unchanged. With the parameter "Blend" and the
    // value 0.25 the call made is SetFloat("Blend", 0.25), with no clamping or smoothing on the
    // way.
    Setter<float> set = [e, k = std::string(parameter)](const float& v) { e->SetFloat(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// Callback form of the float parameter binding by name. The model's callbacks know nothing of the
// name; it lives only in the lambdas on the animator's side, so one pair of callbacks can be used
// for several parameters.
DisposablePtr AnimatorExtensions::BindFloatTo(Platform::Animator* input, const std::string& parameter, Getter<float> getter,
                                              Setter<float> setter, BindingTypes bindingType,
                                              Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = std::string(parameter)] { return e->GetFloat(k); };
    Setter<float> set = [e, k = std::string(parameter)](const float& v) { e->SetFloat(k, v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Integer parameters go through GetInteger and SetInteger, while bool and float parameters have
// calls of their own. The method chosen must therefore fit the kind of the parameter; nothing here
// looks that kind up.
DisposablePtr AnimatorExtensions::BindIntTo(Platform::Animator* input, const std::string& parameter, PropertyPtr<int> property,
                                            BindingTypes bindingType, Filters::FilterList<int> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<int> get = [e, k = std::string(parameter)] { return e->GetInteger(k); };
    Setter<int> set = [e, k = std::string(parameter)](const int& v) { e->SetInteger(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<int>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// The name is not tested for existence at binding time. It first reaches the animator when one of
// the lambdas runs, so a misspelled name does not stop this method from returning a binding.
DisposablePtr AnimatorExtensions::BindIntTo(Platform::Animator* input, const std::string& parameter, Getter<int> getter,
                                            Setter<int> setter, BindingTypes bindingType, Filters::FilterList<int> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<int> get = [e, k = std::string(parameter)] { return e->GetInteger(k); };
    Setter<int> set = [e, k = std::string(parameter)](const int& v) { e->SetInteger(k, v); };
    return Detail::Tie(GenericBindings::Bind<int>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                  bindingType, std::move(filters)),
                       input);
}

// Takes the parameter as an integer, which is handed to the animator as it is. No name is looked
// up here, and the integer must be one that the animator's own GetBool and SetBool accept.
DisposablePtr AnimatorExtensions::BindBoolTo(Platform::Animator* input, int parameter, PropertyPtr<bool> property,
                                             BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // Here parameter is passed by value, so k is a plain copy and the lifetime concern of the
    // string form does not arise.
    Getter<bool> get = [e, k = int(parameter)] { return e->GetBool(k); };
    Setter<bool> set = [e, k = int(parameter)](const bool& v) { e->SetBool(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// Differs from the string form only in the type of k, which makes the compiler choose the integer
// overloads of GetBool and SetBool. A change to one form nearly always belongs in the other too.
DisposablePtr AnimatorExtensions::BindBoolTo(Platform::Animator* input, int parameter, Getter<bool> getter, Setter<bool> setter,
                                             BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<bool> get = [e, k = int(parameter)] { return e->GetBool(k); };
    Setter<bool> set = [e, k = int(parameter)](const bool& v) { e->SetBool(k, v); };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

// Two integers are in play in this group: the parameter that selects what is bound, and for
// BindIntTo also the value. Here the value is a float, so mixing them up is easier to notice than
// in the int binding.
DisposablePtr AnimatorExtensions::BindFloatTo(Platform::Animator* input, int parameter, PropertyPtr<float> property,
                                              BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = int(parameter)] { return e->GetFloat(k); };
    Setter<float> set = [e, k = int(parameter)](const float& v) { e->SetFloat(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// The integer is captured when the binding is made, so changing the caller's variable later has no
// effect on which parameter is read or written.
DisposablePtr AnimatorExtensions::BindFloatTo(Platform::Animator* input, int parameter, Getter<float> getter,
                                              Setter<float> setter, BindingTypes bindingType,
                                              Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = int(parameter)] { return e->GetFloat(k); };
    Setter<float> set = [e, k = int(parameter)](const float& v) { e->SetFloat(k, v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Parameter and value are both int, so the compiler cannot catch them in the wrong order. The key
// always comes first.
DisposablePtr AnimatorExtensions::BindIntTo(Platform::Animator* input, int parameter, PropertyPtr<int> property,
                                            BindingTypes bindingType, Filters::FilterList<int> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<int> get = [e, k = int(parameter)] { return e->GetInteger(k); };
    // With parameter 7 and an incoming value of 3 this calls SetInteger(7, 3); swapped arguments
    // would write 7 to parameter 3.
    Setter<int> set = [e, k = int(parameter)](const int& v) { e->SetInteger(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<int>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// The model's getter takes no key and returns only the value, so the key stays out of the model's
// side. This keeps the two integers apart outside the lambdas on the animator's side.
DisposablePtr AnimatorExtensions::BindIntTo(Platform::Animator* input, int parameter, Getter<int> getter, Setter<int> setter,
                                            BindingTypes bindingType, Filters::FilterList<int> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<int> get = [e, k = int(parameter)] { return e->GetInteger(k); };
    Setter<int> set = [e, k = int(parameter)](const int& v) { e->SetInteger(k, v); };
    return Detail::Tie(GenericBindings::Bind<int>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                  bindingType, std::move(filters)),
                       input);
}

// The layer is given by index and the weight is the bound value. The index is not compared with
// the number of layers here; it goes to the animator at each read and write.
DisposablePtr AnimatorExtensions::BindLayerWeightTo(Platform::Animator* input, int layer, PropertyPtr<float> property,
                                                    BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = int(layer)] { return e->GetLayerWeight(k); };
    // For layer 1 and a weight of 0.5 this calls SetLayerWeight(1, 0.5). Keeping a weight within a
    // range is up to the model or the filters, since nothing is clamped here.
    Setter<float> set = [e, k = int(layer)](const float& v) { e->SetLayerWeight(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// One binding covers one layer. To drive several layers from the same model, call this once for
// each index; every call gives a disposable of its own, so a single layer can be released without
// touching the rest.
DisposablePtr AnimatorExtensions::BindLayerWeightTo(Platform::Animator* input, int layer, Getter<float> getter,
                                                    Setter<float> setter, BindingTypes bindingType,
                                                    Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = int(layer)] { return e->GetLayerWeight(k); };
    Setter<float> set = [e, k = int(layer)](const float& v) { e->SetLayerWeight(k, v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Speed belongs to the animator as a whole and needs no key, so the lambdas capture nothing but e.
// This is a separate value from any float parameter that happens to be named after speed.
DisposablePtr AnimatorExtensions::BindSpeedTo(Platform::Animator* input, PropertyPtr<float> property, BindingTypes bindingType,
                                              Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Speed(); };
    // The value is passed on as it is, zero and negative numbers included; this method sets no
    // lower bound.
    Setter<float> set = [e](const float& v) { e->SetSpeed(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// The animator is read through Speed() and the model through getter. Both return float, so the
// names get and getter are the only sign of which side a function belongs to.
DisposablePtr AnimatorExtensions::BindSpeedTo(Platform::Animator* input, Getter<float> getter, Setter<float> setter,
                                              BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Speed(); };
    Setter<float> set = [e](const float& v) { e->SetSpeed(v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// The hint chooses which joint target is bound, and it is captured by value along with the
// animator. Hints and goals are different enum types, so a goal cannot be passed here by mistake.
DisposablePtr AnimatorExtensions::BindIkHintPositionTo(Platform::Animator* input, Platform::AvatarIKHint ikHint,
                                                       PropertyPtr<Platform::Vector3> property, BindingTypes bindingType,
                                                       Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e, k = Platform::AvatarIKHint(ikHint)] { return e->GetIKHintPosition(k); };
    // Key and value both travel in one call, so bindings for different hints on the same animator
    // do not write over each other.
    Setter<Platform::Vector3> set = [e, k = Platform::AvatarIKHint(ikHint)](const Platform::Vector3& v) {
        e->SetIKHintPosition(k, v);
    };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

// Only the hint's position is bound. If the hint also needs a weight, that has to be set
// elsewhere, as this class's weight bindings shown here take goals and not hints.
DisposablePtr AnimatorExtensions::BindIkHintPositionTo(Platform::Animator* input, Platform::AvatarIKHint ikHint,
                                                       Getter<Platform::Vector3> getter, Setter<Platform::Vector3> setter,
                                                       BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e, k = Platform::AvatarIKHint(ikHint)] { return e->GetIKHintPosition(k); };
    Setter<Platform::Vector3> set = [e, k = Platform::AvatarIKHint(ikHint)](const Platform::Vector3& v) {
        e->SetIKHintPosition(k, v);
    };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

// Binds the target position of one IK goal. Position, rotation and their two weights are four
// separate values of a goal, each with its own binding; this one leaves the other three alone.
DisposablePtr AnimatorExtensions::BindIkPositionTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                   PropertyPtr<Platform::Vector3> property, BindingTypes bindingType,
                                                   Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKPosition(k); };
    // The lambda gets a complete vector and sends it on for the captured goal, in whatever space
    // SetIKPosition works; no conversion between spaces takes place here.
    Setter<Platform::Vector3> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const Platform::Vector3& v) {
        e->SetIKPosition(k, v);
    };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

// As both ends deal in Vector3, this call looks much like the hint binding. The enum type of the
// second argument is what separates them, and it also decides which pair of animator calls is
// used.
DisposablePtr AnimatorExtensions::BindIkPositionTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                   Getter<Platform::Vector3> getter, Setter<Platform::Vector3> setter,
                                                   BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKPosition(k); };
    Setter<Platform::Vector3> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const Platform::Vector3& v) {
        e->SetIKPosition(k, v);
    };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

// The rotation of a goal is bound apart from its position, so a model can drive just one of them,
// or use a different binding type or filter list for each.
DisposablePtr AnimatorExtensions::BindIkRotationTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                   PropertyPtr<Platform::Quaternion> property, BindingTypes bindingType,
                                                   Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKRotation(k); };
    // Writing the rotation does not raise its weight. A model that wants to control the influence
    // of the goal binds the rotation weight as well.
    Setter<Platform::Quaternion> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const Platform::Quaternion& v) {
        e->SetIKRotation(k, v);
    };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(property),
                                                                   bindingType, std::move(filters)),
                       input);
}

// Callback form of the goal's rotation. The getter has to return a full Quaternion by value, so a
// model that keeps angles must do its conversion inside the callbacks.
DisposablePtr AnimatorExtensions::BindIkRotationTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                   Getter<Platform::Quaternion> getter, Setter<Platform::Quaternion> setter,
                                                   BindingTypes bindingType, Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKRotation(k); };
    Setter<Platform::Quaternion> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const Platform::Quaternion& v) {
        e->SetIKRotation(k, v);
    };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(getter),
                                                                   std::move(setter), bindingType, std::move(filters)),
                       input);
}

// The weight that goes with a goal's position. It has the same key and value types as the rotation
// weight, so the compiler cannot tell the two apart; the lambdas have to keep to the
// PositionWeight calls.
DisposablePtr AnimatorExtensions::BindIkPositionWeightnTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                          PropertyPtr<float> property, BindingTypes bindingType,
                                                          Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKPositionWeight(k); };
    // With a weight of 1 this makes a single SetIKPositionWeight call for the goal in k. The
    // target position is neither read nor changed, so the order in which the two bindings are made
    // does not matter here.
    Setter<float> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const float& v) { e->SetIKPositionWeight(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// Callback form of the position weight. The value is passed through unclamped in both directions,
// so a limit on the range has to come from the callbacks or the filters.
DisposablePtr AnimatorExtensions::BindIkPositionWeightnTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                          Getter<float> getter, Setter<float> setter, BindingTypes bindingType,
                                                          Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKPositionWeight(k); };
    Setter<float> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const float& v) { e->SetIKPositionWeight(k, v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// The counterpart for the goal's rotation. A goal whose position and rotation should fade together
// needs both weight bindings, which can share one property since each only holds a reference to it
// through PropertyPtr.
DisposablePtr AnimatorExtensions::BindIkRotationWeightTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                         PropertyPtr<float> property, BindingTypes bindingType,
                                                         Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKRotationWeight(k); };
    Setter<float> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const float& v) { e->SetIKRotationWeight(k, v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// Disposing this binding stops the traffic but writes nothing back: the method registers no step
// to restore the weight, so the animator is left with the last value it was given.
DisposablePtr AnimatorExtensions::BindIkRotationWeightTo(Platform::Animator* input, Platform::AvatarIKGoal ikGoal,
                                                         Getter<float> getter, Setter<float> setter, BindingTypes bindingType,
                                                         Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Getter<float> get = [e, k = Platform::AvatarIKGoal(ikGoal)] { return e->GetIKRotationWeight(k); };
    Setter<float> set = [e, k = Platform::AvatarIKGoal(ikGoal)](const float& v) { e->SetIKRotationWeight(k, v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// A trigger can be set but has no value to read, so there is no binding type to choose: the call
// below fixes OneWay, which carries values from the model to the animator.
DisposablePtr AnimatorExtensions::BindTriggerTo(Platform::Animator* input, const std::string& parameter,
                                                PropertyPtr<bool> property, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // The bool is dropped, since SetTrigger takes only the name. What sets the trigger is that a
    // value is delivered, not what the value is.
    Setter<bool> set = [e, k = std::string(parameter)](const bool&) { e->SetTrigger(k); };
    return Detail::Tie(
        GenericBindings::Bind<bool>(nullptr, std::move(set), std::move(property), BindingTypes::OneWay, std::move(filters)),
        input);
}

// The BindingTypes parameter is unnamed because it is not used: whatever the caller passes, the
// binding is made as OneWay. It still has to be supplied in position unless the declaration gives
// it a default.
DisposablePtr AnimatorExtensions::BindTriggerTo(Platform::Animator* input, const std::string& parameter, Getter<bool> getter,
                                                Setter<bool> setter, BindingTypes, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    Setter<bool> set = [e, k = std::string(parameter)](const bool&) { e->SetTrigger(k); };
    // The model's setter is passed along with its getter to fit the signature of Bind, although
    // the direction fixed here runs from the model to the animator.
    return Detail::Tie(GenericBindings::Bind<bool>(nullptr, std::move(set), std::move(getter), std::move(setter),
                                                   BindingTypes::OneWay, std::move(filters)),
                       input);
}

// Does not go through GenericBindings. It subscribes to the property itself, because the handler
// also writes to the property after setting the trigger, which the string form above does not do.
DisposablePtr AnimatorExtensions::BindTriggerTo(Platform::Animator* input, int parameter, PropertyPtr<bool> property,
                                                Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // The property is dereferenced in the next statement, so it has to be tested here. The
    // animator was tested first: if both are null, the error names input.
    if (!property) throw Platform::ArgumentNullError("property");
    // The filters come before DistinctUntilChanged, so it is the filtered values that are
    // compared. The first value has nothing to be compared with and passes.
    auto stream = Extensions::IObservableExtensions::ApplyInputFilters(property->AsObservable(), filters).DistinctUntilChanged();
    // The handler is held by a subscription to the property's own stream. A strong pointer in it
    // could make the property keep itself alive, so only a weak one is captured.
    std::weak_ptr<Platform::Rx::ReactiveProperty<bool>> model = property;
    return Detail::Tie(stream.Subscribe([e, parameter, model](const bool&) {
        e->SetTrigger(parameter);
        // lock gives an empty pointer once the property is gone, and the write is then skipped.
        // While p exists it keeps the property alive for the length of the SetValue call.
        if (auto p = model.lock()) p->SetValue(false);
    }),
                       input);
}

// Plain callbacks announce no changes, so this form has to poll. Both are needed: getter supplies
// the values and setter is called after each trigger. Unlike the string form, it takes no binding
// type.
DisposablePtr AnimatorExtensions::BindTriggerTo(Platform::Animator* input, int parameter, Getter<bool> getter,
                                                Setter<bool> setter, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Animator> e(Detail::Require(input));
    // Testing getter here reports a missing callback to the caller at once, instead of letting it
    // surface later inside an update tick.
    if (!getter) throw Platform::ArgumentNullError("getter");
    // EveryUpdate supplies a running number that is ignored; it only gives the beat at which
    // getter is called. The lambda copies getter, as polling goes on after this method returns. A
    // costly getter is paid for at every update.
    auto polled = Platform::Rx::EveryUpdate().Select([getter](const std::int64_t&) { return getter(); });
    // DistinctUntilChanged keeps an unchanged value from reaching the handler at every update.
    // Filtered polls of false, false, true, true come through as false, true.
    auto stream = Extensions::IObservableExtensions::ApplyInputFilters(polled, filters).DistinctUntilChanged();
    // Tie matters more here than with a property: the source is the update loop, which does not
    // end with the model, so the subscription would otherwise go on polling after the animator is
    // destroyed.
    return Detail::Tie(stream.Subscribe([e, parameter, setter](const bool&) {
        e->SetTrigger(parameter);
        setter(false);
    }),
                       input);
}

}  // namespace ReactiveExtras::Bindings
