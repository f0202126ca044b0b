/*
 * Turns triangles given in y-up screen pixels into SDL calls, which count y downward.
 * DrawTriangles sends an upright one-colour quad straight to SDL as a fill or copy and gathers
 * everything else into a batch that grows while the texture stays the same. Whatever depends on
 * earlier drawing being finished, such as a clip change, a read-back or presenting, must call
 * Flush first. Bitmaps become SDL textures through a cache keyed by bitmap id, refreshed when the
 * version changes and swept in Present.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/core/Errors.h"
#include "platform/render/Bitmap.h"

namespace Platform {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet give zero size, never a negative one: spans 0 to 10 and 15 to 25
    // give x0 15 and x1 10, so width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
// Textures not drawn for this many frames are released.
constexpr std::uint64_t kTextureKeepFrames = 120;

SDL_Color ToSdl(Color c) {
    // Clamps to 0 to 1 and rounds to the nearest step: 0.5 becomes 127.5, then 128.
    auto b = [](float v) { return static_cast<Uint8>(v <= 0.0f ? 0 : (v >= 1.0f ? 255 : static_cast<int>(v * 255.0f + 0.5f))); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool software) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->renderer_ = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    // When no renderer could be made with SDL's free choice, the software one is tried before
    // giving up. If software was asked for, the first failure is final.
    if (r->renderer_ == nullptr && !software) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r->renderer_ == nullptr) throw InvalidOperationError(std::string("cannot make a renderer: ") + SDL_GetError());
    // Applies to plain fills; textures carry a blend mode of their own, set in TextureFor.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OffScreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (r->target_ == nullptr) throw InvalidOperationError(std::string("cannot make an off-screen target: ") + SDL_GetError());
    // The renderer draws directly into target_, so the surface has to outlive it.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (r->renderer_ == nullptr) throw InvalidOperationError(std::string("cannot make a software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer and go first, then the renderer, then the surface it draws
    // into.
    for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    // Triangles left from before go out now, ahead of the clear and the counter reset, so they
    // neither show in the new frame nor count towards it.
    Flush();
    ++frame_;
    drawCalls_ = 0;
    // A clip left over from the last frame would otherwise cut off the new one.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::TextureFor(const Bitmap& bitmap) {
    Cached& c = textures_[bitmap.Id()];
    // The bitmap was changed since its texture was made, so the old copy is dropped and uploaded
    // again below.
    if (c.texture != nullptr && c.version != bitmap.Version()) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (c.texture == nullptr) {
        // If SDL cannot make the texture, the entry stays null and the next call tries again.
        // Callers must expect a null result.
        c.texture = SDL_CreateTextureFromSurface(renderer_, bitmap.Surface());
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.version = bitmap.Version();
    }
    // Marks the texture as used in this frame, which keeps it from being released in Present.
    c.lastFrame = frame_;
    return c.texture;
}

namespace {
// An upright quad of one colour, as quads come: bottom left, bottom right, top right, top left.
bool UprightQuad(const std::vector<Vertex>& v) {
    if (v.size() != 4) return false;
    // Exact comparison is intended: a quad that is even slightly rotated or skewed has to take the
    // triangle path.
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y || v[0].position.x != v[3].position.x ||
        v[1].position.x != v[2].position.x)
        return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    return true;
}
}  // namespace

bool SdlRenderer::DrawAxisAlignedQuad(const Bitmap* texture, const std::vector<Vertex>& v, int h) {
    // False means only that the quad does not fit this path. The cases below that draw nothing
    // still return true, as there is nothing left to do for them.
    if (!UprightQuad(v)) return false;
    SDL_Color c = ToSdl(v[0].color);
    float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
    float y0 = std::min(v[0].position.y, v[3].position.y), y1 = std::max(v[0].position.y, v[3].position.y);
    // SDL wants the top edge, which is the larger y here: on a screen 960 high, a quad from 100 to
    // 300 starts at 660 and is 200 tall.
    SDL_FRect dst{x0, static_cast<float>(h) - y1, x1 - x0, y1 - y0};
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    SDL_Texture* t = TextureFor(*texture);
    if (t == nullptr) return true;
    float u0 = std::min(v[0].uv.x, v[1].uv.x), u1 = std::max(v[0].uv.x, v[1].uv.x);
    float t0 = std::min(v[0].uv.y, v[3].uv.y), t1 = std::max(v[0].uv.y, v[3].uv.y);
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // From texture fractions to whole texels: u from 0.25 to 0.5 on a picture 64 wide gives x 16
    // and width 16.
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
                 static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((t1 - t0) * th))};
    // A range that rounds to no texels has nothing to copy.
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    // The rectangles were sorted by min and max, which loses mirroring. It is recovered here: the
    // picture is flipped when x and u run in opposite directions.
    if ((v[1].position.x < v[0].position.x) != (v[1].uv.x < v[0].uv.x)) flip |= SDL_FLIP_HORIZONTAL;
    // Texture rows run down while screen y runs up: an upright quad has v falling upward.
    if ((v[3].position.y > v[0].position.y) != (v[3].uv.y < v[0].uv.y)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // An opaque picture drawn opaque is a plain copy: blending it costs most of a frame.
    bool plain = c.a == 255 && texture->IsOpaque();
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Blend mode and tint are stored in the cached texture, so they are put back for the next
    // user. Left at NONE, a later geometry batch with this texture would ignore its vertex alpha.
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void SdlRenderer::Flush() {
    if (batchIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    // Clearing keeps the allocated room for the next batch.
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::DrawTriangles(const Bitmap* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    int h = Height();
    // The common case, an upright sprite or box, takes SDL's much faster copy path (a
    // geometry batch of such quads is several times slower in the software renderer).
    if (indices.size() == 6 && UprightQuad(vertices)) {
        // The quad bypasses the batch, so triangles handed over earlier must be drawn first or
        // they would end up on top of it.
        Flush();
        DrawAxisAlignedQuad(texture, vertices, h);
        ++drawCalls_;
        return;
    }
    // A batch of another texture, or of this bitmap before it changed, goes first (its SDL
    // texture may be remade just below).
    const bool textured = texture != nullptr;
    if (!batchIndices_.empty() &&
        (textured != batchTextured_ || (textured && (texture->Id() != batchBitmap_ || texture->Version() != batchBitmapVersion_))))
        Flush();
    SDL_Texture* t = textured ? TextureFor(*texture) : nullptr;
    // The same bitmap can still give another texture, for example when making it failed for the
    // earlier triangles and worked this time.
    if (!batchIndices_.empty() && t != batchTexture_) Flush();
    batchTexture_ = t;
    batchTextured_ = textured;
    // Id and version are remembered so the next call can compare them before TextureFor destroys
    // an outdated texture that the batch still needs.
    batchBitmap_ = textured ? texture->Id() : 0;
    batchBitmapVersion_ = textured ? texture->Version() : 0;
    // Indices count from this call's first vertex, so they are shifted past those already waiting:
    // with 8 in the batch, 0, 1, 2 become 8, 9, 10.
    const int base = static_cast<int>(batchVertices_.size());
    for (const Vertex& in : vertices) {
        SDL_Vertex v;
        v.position = {in.position.x, static_cast<float>(h) - in.position.y};
        v.color = ToSdl(in.color);
        // Only the position is flipped; v already runs down the texture, as SDL expects.
        v.tex_coord = {in.uv.x, in.uv.y};
        batchVertices_.push_back(v);
    }
    for (int i : indices) batchIndices_.push_back(base + i);
}

void SdlRenderer::SetClip(std::optional<ScreenRect> clip) {
    // Triangles already gathered belong under the old clip.
    Flush();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int h = Height();
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(h - clip->y - clip->height)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    // An empty clip is still passed as a rectangle, since null would turn clipping off.
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Bitmap> SdlRenderer::ReadPixels() {
    Flush();
    int w = Width(), h = Height();
    auto out = Bitmap::Create(w, h);
    // The clip is not restored, so a caller that goes on drawing after a read has to set it again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->Surface()->pixels, out->Surface()->pitch) != 0)
        return nullptr;
    // The frame is opaque whatever the blending left in the alpha channel.
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
        // RGBA32 keeps alpha as the fourth byte on any machine.
        auto* row = static_cast<Uint8*>(out->Surface()->pixels) + static_cast<size_t>(y) * out->Surface()->pitch;
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    out->Touch();
    return out;
}

void SdlRenderer::Present() {
    Flush();
    SDL_RenderPresent(renderer_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last drawn in frame 10 goes when frame 131 is presented, as 121 is the first
        // gap above 120. This also clears out textures of bitmaps that no longer exist, since the
        // cache is not told when one goes.
        if (frame_ - it->second.lastFrame > kTextureKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform
