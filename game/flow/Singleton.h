#pragma once
// Base of the scene managers: Instance finds the first live manager of its type and
// remembers it until it is destroyed. A manager is never created by a lookup; managers
// marked dontDestroy keep the first copy alive across scene loads and drop later copies.
//
//   class AudioManager : public Quellbrook::Pattern::Singleton<AudioManager> {
//       static void Describe(Platform::TypeBuilder<AudioManager>& t) { t.Include<Singleton<AudioManager>>(); ... }
//   };
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Pattern {

template <class T>
class Singleton : public Platform::Component {
public:
    // The manager the scene's code relies on. Raises InvalidOperationError naming the type
    // when no live one is loaded: a scene that lacks a manager it needs is broken data.
    static T& Instance() {
        if (T* t = FindInstance()) return *t;
        throw Platform::InvalidOperationError("no live " + Platform::TypeOf<T>().name +
                                              " in the loaded scenes; the scene must hold one");
    }
    // The same lookup, null when there is none.
    static T* FindInstance() {
        if (T* t = instance.Get()) return t;
        T* found = Platform::Engine::Require().FindFirstObjectOfType<T>();
        instance = found;
        return found;
    }

    void OnCreate() override {
        Platform::Component::OnCreate();
        if (dontDestroy && CheckInstance()) Platform::Engine::Require().SurviveSceneLoad(GetSceneObject());
    }

    // True when this is the instance; otherwise removes this component (its object stays).
    bool CheckInstance() {
        T* current = FindInstance();
        if (current != nullptr && static_cast<Platform::Component*>(current) == this) return true;
        Platform::Destroy(this);
        return false;
    }

    static void Describe(Platform::TypeBuilder<Singleton>& t) { t.Field("dontDestroy", &Singleton::dontDestroy); }

protected:
    // Authored on the manager's object.
    bool dontDestroy = false;

private:
    static inline Platform::Ref<T> instance;
};

}  // namespace Quellbrook::Pattern
