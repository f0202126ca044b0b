#include "game/level/TouchableStick.h"

#include "game/level/TouchableStickElement.h"
#include "platform/core/Delegate.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/TapSelection.h"

namespace Quellbrook::Core {

void TouchableStick::OnStart() {
    if (auto* tap = GetSceneObject().GetComponent<Platform::TapSelection>()) {
        Platform::Ref<TouchableStick> self(this);
        tap->OnSelect().Add([self](Platform::Vector2 screen, Platform::SceneObject* hit, Platform::Vector3 world) {
            TouchableStick* s = self.Get();
            if (s == nullptr) return;
            Platform::Component* collider = hit != nullptr ? hit->GetComponent<Platform::Collider2D>() : nullptr;
            s->TrySelect(screen, collider, world);
        });
    }
}

void TouchableStick::TrySelect(Platform::Vector2 finger, Platform::Component* component, Platform::Vector3) {
    TouchableStickElement* element = nullptr;
    if (component != nullptr) {
        Platform::SceneObject& o = component->GetSceneObject();
        switch (Search) {
            case 0: element = o.GetComponent<TouchableStickElement>(); break;
            case 1: element = o.GetComponentInParent<TouchableStickElement>(); break;
            case 2: element = o.GetComponentInChildren<TouchableStickElement>(); break;
            default: break;
        }
        if (element != nullptr && !RequiredTag.empty() && !element->GetSceneObject().CompareTag(RequiredTag)) element = nullptr;
    }
    Select(finger, element);
}

void TouchableStick::Select(Platform::Vector2 finger, TouchableStickElement* element) {
    if (element != nullptr) element->Select(finger);
}

void TouchableStick::Describe(Platform::TypeBuilder<TouchableStick>& t) {
    t.Field("Search", &TouchableStick::Search).Field("RequiredTag", &TouchableStick::RequiredTag);
}

PLATFORM_REGISTER_TYPE(TouchableStick, "Quellbrook.Core.TouchableStick")

}  // namespace Quellbrook::Core
