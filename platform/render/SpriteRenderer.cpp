#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SpriteRenderer, "Platform.SpriteRenderer")

namespace {
// A span of `length` from `start` whose texture coordinate runs from c0 to c1, both in
// [0, 2) after a scroll: split where it crosses the texture's edge (1), each part handed to
// `piece(start, length, c0, c1)` with its coordinates back in [0, 1].
template <class Piece>
void WrapSpan(float start, float length, float c0, float c1, const Piece& piece) {
    if (c0 >= 1 && c1 >= 1) return piece(start, length, c0 - 1, c1 - 1);
    if (c0 <= 1 && c1 <= 1) return piece(start, length, c0, c1);
    const float at = length * (1 - c0) / (c1 - c0);
    if (c0 < 1) {
        piece(start, at, c0, 1.0f);
        piece(start + at, length - at, 0.0f, c1 - 1);
    } else {
        piece(start, at, c0 - 1, 0.0f);
        piece(start + at, length - at, 1.0f, c1);
    }
}
}  // namespace

Vector2 SpriteRenderer::Size() const {
    if (drawMode == SpriteDrawMode::Tiled) return size;
    const Sprite* s = sprite.Get();
    return s ? s->Size() : Vector2{0, 0};
}

Bounds SpriteRenderer::GetBounds() const {
    const Sprite* s = sprite.Get();
    if (s == nullptr) return RendererComponent::GetBounds();
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Vector2 full = Size();
    Vector2 pivot = s->Pivot();
    float ax = -pivot.x * full.x, bx = ax + full.x, ay = -pivot.y * full.y, by = ay + full.y;
    if (flipX) {
        ax = -ax;
        bx = -bx;
    }
    if (flipY) {
        ay = -ay;
        by = -by;
    }
    Bounds b(m.MultiplyPoint({ax, ay, 0}), {});
    b.Encapsulate(m.MultiplyPoint({bx, ay, 0}));
    b.Encapsulate(m.MultiplyPoint({bx, by, 0}));
    b.Encapsulate(m.MultiplyPoint({ax, by, 0}));
    return b;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    const Sprite* s = sprite.Get();
    if (s == nullptr) return;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Color tint = color * effectTint;
    Vector2 full = Size();
    Vector2 pivot = s->Pivot();
    float x0 = -pivot.x * full.x, y0 = -pivot.y * full.y;
    auto quad = [&](float lx, float ly, float w, float h, float u0, float v0, float u1, float v1) {
        // Flipping mirrors the whole drawing about the pivot.
        float ax = lx, bx = lx + w, ay = ly, by = ly + h;
        if (flipX) {
            ax = -ax;
            bx = -bx;
        }
        if (flipY) {
            ay = -ay;
            by = -by;
        }
        Vector3 c[4] = {m.MultiplyPoint({ax, ay, 0}), m.MultiplyPoint({bx, ay, 0}), m.MultiplyPoint({bx, by, 0}),
                        m.MultiplyPoint({ax, by, 0})};
        ctx.Quad(&s->GetBitmap(), c, tint, {u0, v0}, {u1, v1});
    };
    // The material's offset scrolls the picture with wrap-around; texture v runs down, so a
    // positive y offset moves it the other way.
    const Vector2 scroll = DrawnMaterial().mainTextureOffset;
    const float su = scroll.x - std::floor(scroll.x), sv = -scroll.y - std::floor(-scroll.y);
    auto emit = [&](float lx, float ly, float w, float h, float u0, float v0, float u1, float v1) {
        if (su == 0 && sv == 0) return quad(lx, ly, w, h, u0, v0, u1, v1);
        // Along y the bottom edge shows v1 and the top edge v0.
        WrapSpan(lx, w, u0 + su, u1 + su, [&](float x, float pw, float a, float b) {
            WrapSpan(ly, h, v1 + sv, v0 + sv, [&](float y, float ph, float bottom, float top) {
                quad(x, y, pw, ph, a, top, b, bottom);
            });
        });
    };
    if (drawMode == SpriteDrawMode::Simple) {
        emit(x0, y0, full.x, full.y, 0, 0, 1, 1);
        return;
    }
    Vector2 tile = s->Size();
    if (tile.x <= 0 || tile.y <= 0 || full.x <= 0 || full.y <= 0) return;
    // Bounded so a tiny tile over a huge area cannot stall a frame.
    int nx = std::min(256, static_cast<int>(std::ceil(full.x / tile.x)));
    int ny = std::min(256, static_cast<int>(std::ceil(full.y / tile.y)));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float w = std::min(tile.x, full.x - i * tile.x), h = std::min(tile.y, full.y - j * tile.y);
            // Partial tiles at the top and right show the tile's bottom-left part.
            emit(x0 + i * tile.x, y0 + j * tile.y, w, h, 0, 1 - h / tile.y, w / tile.x, 1);
        }
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Include<RendererComponent>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
}

}  // namespace Platform
