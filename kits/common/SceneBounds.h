#pragma once
// The bounds measuring that the common library's `Util` and the game's `ObjectUtils` share:
// combined world bounds of the renderers, colliders or any components under an object.
#include <functional>
#include <span>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics3d/Collider.h"
#include "platform/render/RendererComponent.h"

namespace Velmo::Common {

// What a component's bounds are, for the bounds helpers; an empty one means the default.
template <class T>
using BoundsGetter = std::function<Platform::Bounds(T&)>;

namespace Detail {

// A 2D collider's box, flat at its object's depth.
inline Platform::Bounds Collider2DBounds(const Platform::Collider2D& c) {
    return c.GetBounds().ToBounds(c.GetTransform().Position().z);
}

// A 3D collider's bounds, else a 2D collider's, else a renderer's, else empty bounds.
template <class T>
const BoundsGetter<T>& DefaultBoundsGetter() {
    static const BoundsGetter<T> getter = [](T& t) -> Platform::Bounds {
        if (auto* c = dynamic_cast<const Platform::Collider*>(&t)) return c->GetBounds();
        if (auto* c2 = dynamic_cast<const Platform::Collider2D*>(&t)) return Collider2DBounds(*c2);
        if (auto* r = dynamic_cast<const Platform::RendererComponent*>(&t)) return r->GetBounds();
        return {};
    };
    return getter;
}

inline const BoundsGetter<Platform::RendererComponent>& RendererBoundsGetter() {
    static const BoundsGetter<Platform::RendererComponent> getter = [](Platform::RendererComponent& r) {
        return r.GetBounds();
    };
    return getter;
}
inline const BoundsGetter<Platform::Collider>& ColliderBoundsGetter() {
    static const BoundsGetter<Platform::Collider> getter = [](Platform::Collider& c) { return c.GetBounds(); };
    return getter;
}
inline const BoundsGetter<Platform::Collider2D>& Collider2DBoundsGetter() {
    static const BoundsGetter<Platform::Collider2D> getter = [](Platform::Collider2D& c) { return Collider2DBounds(c); };
    return getter;
}

// The T components of `go` and its descendants (inactive ones only with includeInactive;
// disabled ones likewise), combined. A running box with no size never anchors the result:
// the next component's bounds replace it.
template <class T>
Platform::Bounds GetBounds(const Platform::SceneObject& go, bool includeInactive, const BoundsGetter<T>& getBounds) {
    const BoundsGetter<T>& get = getBounds ? getBounds : DefaultBoundsGetter<T>();
    Platform::Bounds bounds;
    bool found = false;
    for (T* t : go.GetComponentsInChildren<T>(includeInactive)) {
        if (!Platform::IsAlive(Platform::Detail::AsObject(t))) continue;
        if (!includeInactive) {
            auto* c = dynamic_cast<const Platform::Component*>(t);
            if (c != nullptr && !c->IsEnabled()) continue;
        }
        Platform::Bounds b = get(*t);
        if (found && bounds.Size() != Platform::Vector3{}) {
            bounds.Encapsulate(b);
        } else {
            bounds = b;
        }
        found = true;
    }
    return bounds;
}

// Over several objects: the live ones' bounds, the first taken as it is, the rest enclosed.
template <class T>
Platform::Bounds GetBounds(bool includeInactive, const BoundsGetter<T>& getBounds,
                           std::span<Platform::SceneObject* const> gos) {
    Platform::Bounds bounds;
    bool first = true;
    for (Platform::SceneObject* go : gos) {
        if (!Platform::IsAlive(go)) continue;
        Platform::Bounds b = GetBounds<T>(*go, includeInactive, getBounds);
        if (first) {
            bounds = b;
        } else {
            bounds.Encapsulate(b);
        }
        first = false;
    }
    return bounds;
}

}  // namespace Detail
}  // namespace Velmo::Common
