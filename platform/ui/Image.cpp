#include "platform/ui/Image.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Image, "Platform.UI.Image")

void Image::SetNativeSize() {
    const Sprite* s = sprite.Get();
    if (s == nullptr) return;
    RectTransform* r = GetRectTransform();
    Vector2 px = s->Rect();
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, px.x);
    r->SetSizeWithCurrentAnchors(RectAxis::Vertical, px.y);
}

void Image::DrawGraphic(DrawContext& ctx, float alpha) {
    RectTransform* rt = GetRectTransform();
    rt->SyncHierarchy();
    Rect r = rt->GetRect();
    const Sprite* s = sprite.Get();
    if (preserveAspect && s != nullptr && r.width > 0 && r.height > 0) {
        Vector2 px = s->Rect();
        float want = px.y > 0 ? px.x / px.y : 1.0f;
        if (r.width / r.height > want) {
            float w = r.height * want;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        } else {
            float h = r.width / want;
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        }
    }
    Color c = color * TransitionTint();
    c.a *= alpha;
    // An animator beside the image shows its parameters' effects (a counter's "scale" pulse):
    // scaled about the pivot, moved by the offset (one world unit is the rectangle's height).
    if (const Animator* animator = GetComponent<Animator>(); animator != nullptr && animator->IsEnabled()) {
        const SkeletonPose pose = animator->Pose();
        const float px = r.x + r.width * rt->pivot.x, py = r.y + r.height * rt->pivot.y;
        const float h = r.height;
        r.x = px + (r.x - px) * pose.scale + pose.offset.x * h;
        r.y = py + (r.y - py) * pose.scale + pose.offset.y * h;
        r.width *= pose.scale;
        r.height *= pose.scale;
        c.a *= pose.alpha;
    }
    if (c.a <= 0.0f) return;
    const Bitmap* tex = s ? &s->GetBitmap() : nullptr;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    auto world = [&](float u, float v) { return m.MultiplyPoint({r.x + u * r.width, r.y + v * r.height, 0}); };
    // (u, v) across the rectangle, v up; texture rows run down.
    auto quad = [&](float u0, float v0, float u1, float v1) {
        Vector3 corners[4] = {world(u0, v0), world(u1, v0), world(u1, v1), world(u0, v1)};
        ctx.Quad(tex, corners, c, {u0, 1 - v1}, {u1, 1 - v0});
    };
    float f = Mathf::Clamp01(fillAmount);
    if (type != ImageType::Filled || f >= 1.0f) {
        quad(0, 0, 1, 1);
        return;
    }
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
        fillOrigin == 1 ? quad(1 - f, 0, 1, 1) : quad(0, 0, f, 1);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        fillOrigin == 1 ? quad(0, 1 - f, 1, 1) : quad(0, 0, 1, f);
        return;
    }
    // Radial: a fan from the centre sweeping f of a turn from the origin side.
    static const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = startAngles[((fillOrigin % 4) + 4) % 4] * Mathf::Deg2Rad;
    float sweep = f * 2.0f * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
    std::vector<Vertex> v;
    std::vector<int> idx;
    auto onEdge = [](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{0.5f + dx * k, 0.5f + dy * k};
    };
    v.push_back({ctx.ToScreen(world(0.5f, 0.5f)), c, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
        Vector2 e = onEdge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        v.push_back({ctx.ToScreen(world(e.x, e.y)), c, {e.x, 1 - e.y}});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    ctx.GetRenderer().DrawTriangles(tex, v, idx);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Include<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace Platform
