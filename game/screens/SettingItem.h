#pragma once
// One row of the settings popup: shows its on picture or its off picture.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class SettingItem : public Platform::Component {
public:
    // Authored.
    /// The row's picture while its setting is off.
    Platform::Ref<Platform::SceneObject> SelectOff;
    /// The row's picture while its setting is on.
    Platform::Ref<Platform::SceneObject> SelectOn;

    void UpdateStatus(bool status);

    static void Describe(Platform::TypeBuilder<SettingItem>& t);
};

}  // namespace Quellbrook::Controller
