/*
 * Turns streams of values into writes on a transform, in layers. Small property types name one
 * getter and one setter each, and their shared base builds the whole write and the one-axis write
 * from that pair. The transform classes wrap those writes as SubscribeTo and DoTo functions
 * through macros. The scene-object classes do no writing of their own: they fetch the object's
 * transform and call the function of the same name in the matching transform class.
 */
#pragma once
// Stream writers into a transform's local scale, local position, world position and local
// or world Euler angles (degrees), whole or one component at a time, and the same on a
// scene object through its transform. A component writer reads the property afresh for
// every value, so writers on different components of one property never undo each other.
#include "kits/unitween/StreamWriter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Kestrelvane::UniTween {

namespace Detail {

// P is the derived property type itself and supplies static Get and Set, so the calls are bound at
// compile time. P is still incomplete when this base is instantiated; the function bodies may use
// it because they are instantiated only on use, but a data member of type P here would not
// compile.
template <class P>
struct TransformProperty {
    // Replaces all three components without reading first, so whatever an axis writer put into the
    // same property before this is overwritten.
    template <Vector3Value V>
    static void Whole(Platform::Transform& t, const V& v) {
        P::Set(t, ToVector3(v));
    }
    // N picks the component: 0 is x, 1 is y and any other number is z. With (1, 2, 3) in the
    // property, Axis<1> given 5 writes back (1, 5, 3).
    template <int N>
    static void Axis(Platform::Transform& t, const float& v) {
        Platform::Vector3 current = P::Get(t);
        (N == 0 ? current.x : N == 1 ? current.y : current.z) = v;
        // Until this call only a local copy has changed; the other two components go back just as
        // Get reported them.
        P::Set(t, current);
    }
};

// Passing itself to the base binds Whole and Axis to this accessor pair. Both accessors must
// address the same property, or an axis write would copy two components of one property into
// another.
struct LocalScaleProperty : TransformProperty<LocalScaleProperty> {
    static Platform::Vector3 Get(const Platform::Transform& t) { return t.LocalScale(); }
    static void Set(Platform::Transform& t, Platform::Vector3 v) { t.SetLocalScale(v); }
};
struct LocalPositionProperty : TransformProperty<LocalPositionProperty> {
    static Platform::Vector3 Get(const Platform::Transform& t) { return t.LocalPosition(); }
    static void Set(Platform::Transform& t, Platform::Vector3 v) { t.SetLocalPosition(v); }
};
// A one-axis write keeps the other two world coordinates; under a rotated parent that can still
// change more than one local coordinate.
struct PositionProperty : TransformProperty<PositionProperty> {
    static Platform::Vector3 Get(const Platform::Transform& t) { return t.Position(); }
    static void Set(Platform::Transform& t, Platform::Vector3 v) { t.SetPosition(v); }
};
// An axis write edits one angle of the triple the transform reports at that moment, not of the
// triple last written through here.
struct LocalRotationProperty : TransformProperty<LocalRotationProperty> {
    static Platform::Vector3 Get(const Platform::Transform& t) { return t.LocalEulerAngles(); }
    static void Set(Platform::Transform& t, Platform::Vector3 v) { t.SetLocalEulerAngles(v); }
};
struct RotationProperty : TransformProperty<RotationProperty> {
    static Platform::Vector3 Get(const Platform::Transform& t) { return t.EulerAngles(); }
    static void Set(Platform::Transform& t, Platform::Vector3 v) { t.SetEulerAngles(v); }
};

}  // namespace Detail

// Makes four writers for one property: the whole vector and one per axis. Pasting the suffix turns
// LocalScale into LocalScaleX, LocalScaleY and LocalScaleZ as well. The V in the template head is
// also the value type and the argument of Whole<V>, so these must be renamed together.
#define KESTRELVANE_TRANSFORM_WRITERS(Name, Property)                                                                   \
    KESTRELVANE_STREAM_WRITER(template <Detail::Vector3Value V>, Name, Platform::Transform, V, Property::Whole<V>)      \
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, Name##X, Platform::Transform, float, Property::Axis<0>)          \
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, Name##Y, Platform::Transform, float, Property::Axis<1>)          \
    KESTRELVANE_STREAM_WRITER(KESTRELVANE_NO_TEMPLATE, Name##Z, Platform::Transform, float, Property::Axis<2>)

class TransformLocalScaleExtensions {
public:
    // Expands to the SubscribeTo and DoTo functions for LocalScale and its three axis names; the
    // matching scene-object class calls them by exactly these names.
    KESTRELVANE_TRANSFORM_WRITERS(LocalScale, Detail::LocalScaleProperty)
};
class TransformLocalPositionExtensions {
public:
    KESTRELVANE_TRANSFORM_WRITERS(LocalPosition, Detail::LocalPositionProperty)
};
class TransformPositionExtensions {
public:
    KESTRELVANE_TRANSFORM_WRITERS(Position, Detail::PositionProperty)
};
// Rotation in these names means Euler angles, not a quaternion: the property type reads and writes
// LocalEulerAngles.
class TransformLocalRotationExtensions {
public:
    KESTRELVANE_TRANSFORM_WRITERS(LocalRotation, Detail::LocalRotationProperty)
};
class TransformRotationExtensions {
public:
    KESTRELVANE_TRANSFORM_WRITERS(Rotation, Detail::RotationProperty)
};

#undef KESTRELVANE_TRANSFORM_WRITERS

// The scene-object forms take the object's transform at the call and hand it on, callbacks
// included.
#define KESTRELVANE_FORWARDING_WRITER(TEMPLATE_HEAD, Name, Value, Family)                                              \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(const Platform::Rx::Observable<Value>& source,   \
                                                                       Platform::Ref<Platform::SceneObject> target) {   \
        return Family::SubscribeTo##Name(source, &target->GetTransform());                                             \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(                                                 \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Platform::SceneObject> target,                     \
        Detail::WriterErrorCallback<Platform::Transform> onError) {                                                     \
        return Family::SubscribeTo##Name(source, &target->GetTransform(), std::move(onError));                         \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(                                                 \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Platform::SceneObject> target,                     \
        Detail::WriterCompletedCallback<Platform::Transform> onCompleted) {                                             \
        return Family::SubscribeTo##Name(source, &target->GetTransform(), std::move(onCompleted));                     \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(                                                 \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Platform::SceneObject> target,                     \
        Detail::WriterErrorCallback<Platform::Transform> onError,                                                       \
        Detail::WriterCompletedCallback<Platform::Transform> onCompleted) {                                             \
        return Family::SubscribeTo##Name(source, &target->GetTransform(), std::move(onError), std::move(onCompleted));  \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(const Platform::Rx::Observable<Value>& source,      \
                                                                    Platform::Ref<Platform::SceneObject> target) {      \
        return Family::DoTo##Name(source, &target->GetTransform());                                                    \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(const Platform::Rx::Observable<Value>& source,      \
                                                                    Platform::Ref<Platform::SceneObject> target,        \
                                                                    std::function<void(const Platform::Rx::Error&)> onError) { \
        return Family::DoTo##Name(source, &target->GetTransform(), std::move(onError));                                \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(const Platform::Rx::Observable<Value>& source,      \
                                                                    Platform::Ref<Platform::SceneObject> target,        \
                                                                    std::function<void()> onCompleted) {                \
        return Family::DoTo##Name(source, &target->GetTransform(), std::move(onCompleted));                            \
    }                                                                                                                   \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(                                                    \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Platform::SceneObject> target,                     \
        std::function<void(const Platform::Rx::Error&)> onError, std::function<void()> onCompleted) {                   \
        return Family::DoTo##Name(source, &target->GetTransform(), std::move(onError), std::move(onCompleted));        \
    }

// Name must be the one the Family class was built with, because the forwarding macro pastes it
// after SubscribeTo and DoTo on both sides. The axis suffix is pasted here first, so LocalScaleX
// reaches that macro as one finished token.
#define KESTRELVANE_SCENE_OBJECT_WRITERS(Name, Family)                                              \
    KESTRELVANE_FORWARDING_WRITER(template <Detail::Vector3Value V>, Name, V, Family)               \
    KESTRELVANE_FORWARDING_WRITER(KESTRELVANE_NO_TEMPLATE, Name##X, float, Family)                  \
    KESTRELVANE_FORWARDING_WRITER(KESTRELVANE_NO_TEMPLATE, Name##Y, float, Family)                  \
    KESTRELVANE_FORWARDING_WRITER(KESTRELVANE_NO_TEMPLATE, Name##Z, float, Family)

// The target is followed inside the call itself, for DoTo as well, so a stream returned by DoTo
// writes to that same transform however late it is subscribed.
class SceneObjectLocalScaleExtensions {
public:
    // The SubscribeTo callbacks are typed for Platform::Transform, so a handler written for the
    // scene object does not fit; the DoTo callbacks are given no target.
    KESTRELVANE_SCENE_OBJECT_WRITERS(LocalScale, TransformLocalScaleExtensions)
};
class SceneObjectLocalPositionExtensions {
public:
    // Name and Family cannot be mismatched unnoticed: a family built for LocalPosition has no
    // SubscribeToPosition, so the build would fail.
    KESTRELVANE_SCENE_OBJECT_WRITERS(LocalPosition, TransformLocalPositionExtensions)
};
class SceneObjectPositionExtensions {
public:
    KESTRELVANE_SCENE_OBJECT_WRITERS(Position, TransformPositionExtensions)
};
class SceneObjectLocalRotationExtensions {
public:
    KESTRELVANE_SCENE_OBJECT_WRITERS(LocalRotation, TransformLocalRotationExtensions)
};
class SceneObjectRotationExtensions {
public:
    KESTRELVANE_SCENE_OBJECT_WRITERS(Rotation, TransformRotationExtensions)
};

#undef KESTRELVANE_SCENE_OBJECT_WRITERS
#undef KESTRELVANE_FORWARDING_WRITER

}  // namespace Kestrelvane::UniTween
