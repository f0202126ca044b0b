/*
 * Toggles two scene objects so that one shows a setting as on and the other as off.
 */
#include "game/screens/SettingItem.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::SettingItem, "Quellbrook.Controller.SettingItem")

namespace Quellbrook::Controller {

void SettingItem::Describe(Platform::TypeBuilder<SettingItem>& t) {
    t.Field("SelectOff", &SettingItem::SelectOff).Field("SelectOn", &SettingItem::SelectOn);
}

// The two objects get opposite states, so with both set exactly one is switched on. Either may be
// unset and is then skipped.
void SettingItem::UpdateStatus(bool status) {
    if (Platform::SceneObject* on = SelectOn.Get()) on->SetActive(status);
    if (Platform::SceneObject* off = SelectOff.Get()) off->SetActive(!status);
}

}  // namespace Quellbrook::Controller
