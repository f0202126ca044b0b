/*
 * Gives graphics their layout rectangle, the canvas above them, a hit test and corners for
 * drawing. The rectangle component is added when it is missing, so even a hit test can change the
 * object.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

RectTransform* Graphic::GetRectTransform() { return GetSceneObject().GetOrAddComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() { return GetSceneObject().GetComponentInParent<Canvas>(); }

bool Graphic::Contains(Vector2 screen, const Camera* camera) {
    return RectTransformUtility::RectangleContainsScreenPoint(*GetRectTransform(), screen, camera);
}

void Graphic::ScreenCorners(DrawContext&, Vector3 corners[4]) {
    Vector3 w[4];
    GetRectTransform()->GetWorldCorners(w);
    // World corners run bottom left, top left, top right, bottom right; quads want them round.
    corners[0] = w[0];
    // Entries 1 and 3 trade places. Copied straight across, the outline would run the other way
    // round and no longer match the order ScreenCorners promises.
    corners[1] = w[3];
    corners[2] = w[2];
    corners[3] = w[1];
}

void Graphic::Describe(TypeBuilder<Graphic>& t) { t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

}  // namespace Platform
