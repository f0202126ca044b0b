#pragma once
// Selects what a finger taps in the world. It follows TapSelection's tap rule (down and up
// within maxTapDistance pixels, or on the way down with selectOnDown, on a spot no UI covers),
// asks the physics world what lies under the finger through its camera, and hands the collider
// found (or null) to TrySelect. The default TrySelect finds a FingerSelectable by Search and
// RequiredTag and selects it; touch code derives from it to select its own components.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Finger.h"
#include "platform/ui/TapSelection.h"

namespace Platform {

class Camera;
class Collider2D;

enum class FingerQuery : int {
    // The collider under the finger's point, top-most in drawing order.
    Point = 0,
    // The collider nearest the finger within screenRadius pixels (one under the point first).
    ScreenCircle = 1,
};

enum class FingerSearch : int {
    // The hit collider's own object.
    Self = 0,
    // The hit object or its parents, nearest first.
    Parents = 1,
    // The hit object or its children, depth first.
    Children = 2,
};

class FingerSelect : public Component {
public:
    // Authored.
    /// Camera that maps the finger into the world; null: the main camera.
    Ref<Camera> camera;
    /// Physics layers a tap can hit (default: all but "Ignore Raycast").
    LayerMask layerMask = ~(1u << 2);
    /// How the finger meets colliders (default Point).
    FingerQuery query = FingerQuery::Point;
    /// Reach of the ScreenCircle query in screen pixels, >= 0 (default 40).
    float screenRadius = 40.0f;
    /// Farthest a finger may move between down and up and still tap, in pixels (default 20).
    float maxTapDistance = 20.0f;
    /// Select when the finger goes down rather than when it lifts (default false).
    bool selectOnDown = false;
    /// Where the selected component is looked for from the hit collider: 0 its object, 1 it or
    /// its parents, 2 it or its children; any other value finds nothing (default 1).
    FingerSearch Search = FingerSearch::Parents;
    /// A tag the found component's object must bear; empty: any (default empty).
    std::string RequiredTag;

    static void Describe(TypeBuilder<FingerSelect>& t);
    void CheckAuthored() const override;

    // Called for every tap: the collider found under the finger (null: none) and the world
    // point under the finger. The default selects the FingerSelectable that Find gives.
    virtual void TrySelect(const Finger& finger, Collider2D* collider, Vector3 worldPoint);

    // The component of type T that Search and RequiredTag give for a hit collider; null when
    // there is none or no collider.
    template <class T>
    T* Find(Component* hit) const;

    // What a finger at `screen` would hit now (null: nothing or UI covers it), with the world
    // point under it.
    Collider2D* Query(Vector2 screen, Vector3& worldPoint) const;

    void OnUpdate() override;

private:
    bool TagMatches(const Component* c) const { return RequiredTag.empty() || (c && c->Owner() && c->Owner()->Tag() == RequiredTag); }
    void Tap(const Finger& finger);

    bool pressed_ = false;
};

template <class T>
T* FingerSelect::Find(Component* hit) const {
    if (hit == nullptr || hit->Owner() == nullptr) return nullptr;
    SceneObject* o = hit->Owner();
    T* found = nullptr;
    switch (Search) {
        case FingerSearch::Self: found = o->GetComponent<T>(); break;
        case FingerSearch::Parents: found = o->GetComponentInParent<T>(); break;
        case FingerSearch::Children: found = o->GetComponentInChildren<T>(); break;
    }
    if (found == nullptr) return nullptr;
    const Component* asComponent = dynamic_cast<const Component*>(found);
    return TagMatches(asComponent) ? found : nullptr;
}

}  // namespace Platform
