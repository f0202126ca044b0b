/*
 * Draws the current pose of a SkeletonAnimation on the same object as a single textured quad, with
 * an optional flash on top. Each draw reads the skeleton afresh; only the renderer's cache is kept
 * between draws. Fitting happens in local rectangle units, and the transform is applied to the
 * finished corners.
 */
#include "platform/ui/SkeletonGraphic.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SkeletonGraphic, "Platform.UI.SkeletonGraphic")

void SkeletonGraphic::Describe(TypeBuilder<SkeletonGraphic>& t) { t.Include<Graphic>(); }

SkeletonAnimation* SkeletonGraphic::Animation() const { return GetComponent<SkeletonAnimation>(); }

void SkeletonGraphic::DrawGraphic(DrawContext& ctx, float alpha) {
    SkeletonAnimation* animation = Animation();
    // A missing or disabled animation, sprite or rectangle means nothing is drawn.
    if (animation == nullptr || !animation->IsEnabled()) return;
    Skeleton& skeleton = animation->GetSkeleton();
    const Sprite* sprite = SkeletonRenderer::SkinSprite(cache_, skeleton.SkinSprite());
    if (sprite == nullptr) return;
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr) return;
    rt->SyncHierarchy();
    const Rect r = rt->GetRect();
    const SkeletonPose& pose = skeleton.Pose();
    // The sprite fitted inside the rectangle, centred, then scaled about the centre.
    const Vector2 px = sprite->Rect();
    float w = r.width, h = r.height;
    // The tighter side decides: a 200 by 100 sprite in a 100 by 100 rectangle has aspect 2, so the
    // width stays 100 and the height becomes 50. Empty sizes skip this to avoid dividing by zero.
    if (px.x > 0 && px.y > 0 && w > 0 && h > 0) {
        const float aspect = px.x / px.y;
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
    }
    // Scaling comes after the fit, so a pose scale above 1 may reach outside the rectangle.
    w *= pose.scale;
    h *= pose.scale;
    // Both offsets use the height, so movement keeps its proportions in a wide rectangle: an
    // offset of 0.5 at height 200 moves 100 units on either axis.
    const float cx = r.x + r.width * 0.5f + pose.offset.x * r.height;
    const float cy = r.y + r.height * 0.5f + pose.offset.y * r.height;
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Vector3 c[4] = {m.MultiplyPoint({cx - w / 2, cy - h / 2, 0}), m.MultiplyPoint({cx + w / 2, cy - h / 2, 0}),
                    m.MultiplyPoint({cx + w / 2, cy + h / 2, 0}), m.MultiplyPoint({cx - w / 2, cy + h / 2, 0})};
    const Color tint = skeleton.GetColor();
    // Skeleton colour, graphic colour and control tint multiply, so any of them can darken or fade
    // the result.
    Color base = Color(tint.r, tint.g, tint.b, tint.a * pose.alpha) * color * TransitionTint();
    base.a *= alpha;
    if (base.a <= 0.0f) return;
    ctx.Quad(&sprite->GetBitmap(), c, base);
    const float flash = pose.flash < 0.0f ? 0.0f : (pose.flash > 1.0f ? 1.0f : pose.flash);
    // The flash reuses the same corners, so it covers the sprite exactly, and it fades with the
    // sprite's alpha.
    if (flash > 0.0f) SkeletonRenderer::DrawFlash(ctx, cache_, c, base.a * flash);
}

}  // namespace Platform
