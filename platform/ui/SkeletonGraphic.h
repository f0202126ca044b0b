#pragma once
// A skeletal animation drawn on a canvas: the SkeletonAnimation on the same object, its
// skin's sprite fitted inside the layout rectangle (keeping its aspect) and posed by the
// playing animation, in canvas order like any image. The world pass then leaves that
// skeleton out. A pose's offset counts one world unit as the rectangle's height.
#include <memory>
#include <string>

#include "platform/render/SkeletonRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class SkeletonAnimation;

class SkeletonGraphic : public Graphic, public ISkeletonDrawer {
public:
    static void Describe(TypeBuilder<SkeletonGraphic>& t);

    SkeletonAnimation* Animation() const;
    void DrawGraphic(DrawContext& context, float alpha) override;

private:
    SkeletonRenderer::Cache cache_;
};

}  // namespace Platform
