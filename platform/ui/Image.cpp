/*
 * Fits the sprite's rectangle and colour, then draws one of three shapes: a whole or cut quad, a
 * grid of up to nine quads for sliced sprites, or a triangle fan for radial fills. Shapes other
 * than the sliced one are described in fractions of the rectangle, and the same fractions pick the
 * texture point, so a partial fill uncovers the picture instead of squeezing it. Radial outlines
 * are built on the unit square and stretched to the rectangle last.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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
    // One canvas unit per sprite pixel.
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
        // Shortens the side that is too long and splits the freed room by the pivot. A square
        // sprite in 200 x 100 gets width 100, and a pivot of 0.5 moves x by 50.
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
    if (c.a <= 0.0f) return;
    const Bitmap* tex = s ? &s->GetBitmap() : nullptr;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    auto world = [&](float u, float v) { return m.MultiplyPoint({r.x + u * r.width, r.y + v * r.height, 0}); };
    // (u, v) across the rectangle, v up; texture rows run down.
    auto quad = [&](float u0, float v0, float u1, float v1) {
        Vector3 corners[4] = {world(u0, v0), world(u1, v0), world(u1, v1), world(u0, v1)};
        // The lower edge takes the larger texture value: the bottom half, v from 0 to 0.5, reads
        // 0.5 to 1.
        ctx.Quad(tex, corners, c, {u0, 1 - v1}, {u1, 1 - v0});
    };
    // Decided before the fill, so fillAmount has no effect on a sliced image. Without a sprite
    // there are no borders, and the full quad below is drawn.
    if (type == ImageType::Sliced && s != nullptr) {
        DrawSliced(ctx, *s, r, m, c);
        return;
    }
    float f = Mathf::Clamp01(fillAmount);
    if (type != ImageType::Filled || f >= 1.0f) {
        quad(0, 0, 1, 1);
        return;
    }
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
        // Origin 1 fills from the right, any other value from the left: f 0.25 covers u 0.75 to 1
        // or 0 to 0.25.
        fillOrigin == 1 ? quad(1 - f, 0, 1, 1) : quad(0, 0, f, 1);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        fillOrigin == 1 ? quad(0, 1 - f, 1, 1) : quad(0, 0, 1, f);
        return;
    }
    // Wraps any integer into 0 to 3 for the table lookups. The added 4 is for negatives, as -1 % 4
    // is -1 in C++ and ends as 3.
    const int origin = ((fillOrigin % 4) + 4) % 4;
    std::vector<Vector2> fan;
    if (fillMethod == FillMethod::Radial90 || fillMethod == FillMethod::Radial180) {
        fan = RadialEdgeFan(fillMethod == FillMethod::Radial90, origin, f, fillClockwise);
    } else {
        // Radial 360: a fan from the centre sweeping f of a turn from the origin side.
        static const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        float start = startAngles[origin] * Mathf::Deg2Rad;
        // Angles grow counter-clockwise because v points up, so a clockwise fill sweeps
        // negatively.
        float sweep = f * 2.0f * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
        fan = SweepFan({0.5f, 0.5f}, start, sweep);
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (size_t i = 0; i < fan.size(); ++i) {
        v.push_back({ctx.ToScreen(world(fan[i].x, fan[i].y)), c, {fan[i].x, 1 - fan[i].y}});
        // Each point from the third on closes a triangle with point 0 and the point before it:
        // four points give (0, 1, 2) and (0, 2, 3).
        if (i >= 2) idx.insert(idx.end(), {0, static_cast<int>(i) - 1, static_cast<int>(i)});
    }
    ctx.GetRenderer().DrawTriangles(tex, v, idx);
}

// Outlines what a ray turning about origin covers of the unit square: the origin, the first ray's
// exit, the corners passed, the last ray's exit. From the centre, starting at 90 degrees and
// sweeping -90, that is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
std::vector<Vector2> Image::SweepFan(Vector2 origin, float start, float sweep) {
    // Where a ray from the origin leaves the unit square.
    auto exit = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        float t = std::numeric_limits<float>::infinity();
        // The nearest side the ray heads for is where it leaves. The 1e-6 margin ignores the
        // rounding left in the cosine of 90 degrees; otherwise an origin lying on a side could get
        // t = 0 and the ray would collapse.
        if (dx > 1e-6f) t = std::min(t, (1 - origin.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -origin.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - origin.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -origin.y / dy);
        return Vector2{Mathf::Clamp01(origin.x + dx * t), Mathf::Clamp01(origin.y + dy * t)};
    };
    const float span = std::fabs(sweep);
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    // The square's corners inside the sweep, in the sweep's order.
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        if (k.x == origin.x && k.y == origin.y) continue;
        float a = std::atan2(k.y - origin.y, k.x - origin.x);
        // Angle from the start, measured the way the sweep turns. fmod keeps its argument's sign,
        // so four whole turns are added first to keep it positive.
        float along = std::fmod(dir * (a - start) + 8.0f * Mathf::PI, 2.0f * Mathf::PI);
        // Corners on the first or last ray are left out, because the exits already supply those
        // points.
        if (along > 1e-5f && along < span - 1e-5f) corners.push_back({along, k});
    }
    // The corners were tried in a fixed order; unsorted, the outline could cross itself.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> fan{origin, exit(start)};
    for (const auto& k : corners) fan.push_back(k.second);
    fan.push_back(exit(start + sweep));
    return fan;
}

std::vector<Vector2> Image::RadialEdgeFan(bool quarter, int origin, float amount, bool clockwise) {
    // Radial 90 turns about a corner (bottom left, top left, top right, bottom right), radial
    // 180 about an edge's middle (bottom, left, top, right); both over the inside of the square.
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Lower end of the inside range, shared by both kinds: entry 2 runs from 180 to 270 degrees at
    // the top right corner and from 180 to 360 at the top edge's middle.
    static const float firstAngle[4] = {0.0f, -90.0f, 180.0f, 90.0f};
    const float span = (quarter ? 90.0f : 180.0f) * Mathf::Deg2Rad;
    const float low = firstAngle[origin] * Mathf::Deg2Rad;
    // Counter-clockwise sweeps up from the lower side of the range, clockwise down from the upper.
    const float start = clockwise ? low + span : low;
    // A quarter at the bottom left, clockwise with amount 0.5, starts at 90 degrees and sweeps
    // -45, giving the triangle (0, 0), (0, 1), (1, 1).
    const float sweep = (clockwise ? -1.0f : 1.0f) * span * amount;
    return SweepFan(quarter ? corners[origin] : edges[origin], start, sweep);
}

void Image::DrawSliced(DrawContext& ctx, const Sprite& s, Rect r, const Matrix4x4& m, Color c) {
    const Bitmap* tex = &s.GetBitmap();
    Vector2 px = s.Rect();
    Vector4 b = s.Border();
    // Borders in canvas units, one per pixel; shrunk alike when the two of an axis do not fit.
    float left = b.x, bottom = b.y, right = b.z, top = b.w;
    // Keeps the two borders from overlapping: 30 + 30 in a width of 40 scales by 2/3 to 20 each,
    // leaving no middle column.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The texture cuts use the unshrunk borders, so a squeezed border still shows its whole strip
    // of the sprite.
    const float us[4] = {0, px.x > 0 ? b.x / px.x : 0, px.x > 0 ? 1 - b.z / px.x : 1, 1};
    const float vs[4] = {0, px.y > 0 ? b.y / px.y : 0, px.y > 0 ? 1 - b.w / px.y : 1, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells with no area, such as those of a zero border or a middle squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector3 corners[4] = {m.MultiplyPoint({xs[i], ys[j], 0}), m.MultiplyPoint({xs[i + 1], ys[j], 0}),
                                  m.MultiplyPoint({xs[i + 1], ys[j + 1], 0}), m.MultiplyPoint({xs[i], ys[j + 1], 0})};
            ctx.Quad(tex, corners, c, {us[i], 1 - vs[j + 1]}, {us[i + 1], 1 - vs[j]});
        }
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
