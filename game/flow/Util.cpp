/*
 * Works out pin travel from sprite sizes and moves objects between layers by name. The distances
 * are not clamped, so a size smaller than a positive constant gives a negative travel.
 */
#include "game/flow/Util.h"

#include "game/flow/Constant.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"

namespace Quellbrook::Common {

float Util::DistanceStick(float sizeStickX) {
    return (sizeStickX + (-Constant::DEAULT_STICK_A)) + Constant::DELTAL_STICK_HEAD;
}

float Util::DistanceScrollMove(float sizeScrollbar) { return sizeScrollbar - Constant::DELTA_MOVEMENT_STICK_HEAD; }

float Util::DistanceScrollDrag(float sizeScrollbar) { return sizeScrollbar - Constant::DELTA_DYNAMIC_STICK_HEAD; }

void Util::ChangeLayer(Platform::SceneObject& go, std::string_view layer) {
    go.SetLayer(Platform::Layers::NameToLayerOf(layer));
}

// Forwards to the object overload, so both look the name up the same way.
void Util::ChangeLayer(Platform::Transform& t, std::string_view layer) { ChangeLayer(t.GetSceneObject(), layer); }

}  // namespace Quellbrook::Common
