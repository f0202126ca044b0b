/*
 * Draws a skeleton as one textured quad, taken from the skin's sprite and shaped by the current
 * pose. Draw hands an enabled animation to DrawSkeleton, which gets the picture from SkinSprite,
 * places the four corners and, when the pose flashes, lets DrawFlash lay a second quad on top. The
 * Cache carries sprite and silhouette between these steps and across frames, so SkinSprite must
 * have filled it before DrawFlash runs.
 */
#include "platform/render/SkeletonRenderer.h"

#include <mutex>
#include <set>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Assets.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SkeletonRenderer, "Platform.SkeletonRenderer")

namespace {
Sprite* LoadSkin(const std::string& path) {
    try {
        return Resources::Load<Sprite>(path);
    } catch (const std::exception& e) {
        // The set is shared by every caller, hence the lock; a path that fails again is not logged
        // again.
        static std::mutex m;
        static std::set<std::string> reported;
        std::lock_guard lock(m);
        if (reported.insert(path).second) Log::Error(std::string("skin sprite: ") + e.what() + "; drawing a placeholder");
        return Sprite::Placeholder();
    }
}
}  // namespace

void SkeletonRenderer::Draw(DrawContext& ctx) {
    if (auto* s = GetComponent<SkeletonAnimation>(); s && s->IsEnabled()) DrawSkeleton(ctx, *s, cache_, DrawnMaterial().color);
}

const Sprite* SkeletonRenderer::SkinSprite(Cache& cache, const std::string& path) {
    if (path.empty()) return nullptr;
    if (path != cache.path || !cache.sprite) {
        cache.path = path;
        cache.sprite.Reset(LoadSkin(path));
        // The silhouette was traced from the old sprite, so it must go with it; DrawFlash makes a
        // new one at the next flash.
        cache.silhouette.reset();
    }
    return cache.sprite.Get();
}

void SkeletonRenderer::DrawFlash(DrawContext& ctx, Cache& cache, const Vector3 corners[4], float alpha) {
    const Sprite* sprite = cache.sprite.Get();
    if (sprite == nullptr) return;
    // Lighting towards white is more than a multiply: the sprite's white shape laid over it.
    if (!cache.silhouette) {
        const Bitmap& b = sprite->GetBitmap();
        cache.silhouette = Bitmap::Create(b.Width(), b.Height());
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) cache.silhouette->SetPixel(x, y, {1, 1, 1, b.GetPixel(x, y).a});
    }
    ctx.Quad(cache.silhouette.get(), corners, {1, 1, 1, alpha});
}

void SkeletonRenderer::DrawSkeleton(DrawContext& ctx, SkeletonAnimation& animation, Cache& cache, Color materialColor) {
    Skeleton& skeleton = animation.GetSkeleton();
    const Sprite* sprite = SkinSprite(cache, skeleton.SkinSprite());
    if (sprite == nullptr) return;
    const SkeletonPose& pose = skeleton.Pose();
    Color tint = skeleton.GetColor();
    float flash = pose.flash < 0.0f ? 0.0f : (pose.flash > 1.0f ? 1.0f : pose.flash);
    Vector2 size = sprite->Size() * pose.scale;
    Vector2 pivot = sprite->Pivot();
    // Puts the pivot on the object's origin: with pivot 0.5 and width 2 the quad runs from -1 to
    // 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    Matrix4x4 m = animation.GetTransform().LocalToWorldMatrix();
    // Added after the matrix, so the pose's offset is in world units and the object's rotation and
    // scale do not affect it.
    Vector3 off{pose.offset.x, pose.offset.y, 0};
    Vector3 c[4] = {m.MultiplyPoint({x0, y0, 0}) + off, m.MultiplyPoint({x0 + size.x, y0, 0}) + off,
                    m.MultiplyPoint({x0 + size.x, y0 + size.y, 0}) + off, m.MultiplyPoint({x0, y0 + size.y, 0}) + off};
    Color base = Color(tint.r, tint.g, tint.b, tint.a * pose.alpha) * materialColor;
    ctx.Quad(&sprite->GetBitmap(), c, base);
    // The flash fades with the skeleton: a base alpha of 0.5 and a flash of 0.5 draw the
    // silhouette at 0.25.
    if (flash > 0.0f) DrawFlash(ctx, cache, c, base.a * flash);
}

void SkeletonRenderer::Describe(TypeBuilder<SkeletonRenderer>& t) { t.Include<RendererComponent>(); }

}  // namespace Platform
