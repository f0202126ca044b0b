#pragma once
// A sprite-shape profile: how the shapes that refer to it are filled. Loaded by resource path
// as a data asset and shared, so a change to it shows on every shape that uses it:
//   resources/Level/Backdrop.json
//   {"type": "Platform.SpriteShape", "fields": {"fillTexture": "Sprites/Level/FillLight.svg"}}
// The fill texture repeats across a shape from its local origin, one tile being the picture's
// size at its pixels per unit. Without one, shapes are filled with their colour alone.
#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"

namespace Platform {

class SpriteShape : public DataAsset {
public:
    // Authored.
    Ref<Sprite> fillTexture;

    Sprite* FillTexture() const { return fillTexture.Get(); }
    void SetFillTexture(Sprite* texture) { fillTexture = texture; }

    static void Describe(TypeBuilder<SpriteShape>& t);
};

}  // namespace Platform
