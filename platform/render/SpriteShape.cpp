/*
 * Registers the profile type by name and describes its one authored field, the fill texture.
 */
#include "platform/render/SpriteShape.h"

#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SpriteShape, "Platform.SpriteShape")

void SpriteShape::Describe(TypeBuilder<SpriteShape>& t) { t.Field("fillTexture", &SpriteShape::fillTexture); }

}  // namespace Platform
