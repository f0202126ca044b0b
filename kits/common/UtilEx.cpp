/*
 * Empties a transform, fetching its child collection once and destroying from the back.
 */
#include "kits/common/UtilEx.h"

#include "platform/core/Engine.h"

void UtilEx::Clear(Platform::Transform& transform) {
    auto children = transform.GetSceneObject().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Platform::DestroyImmediate(it->get());
}
