/*
 * Wraps an SDL surface that the bitmap owns and frees. The constructor brings a surface of another
 * format to RGBA32, which lets the pixel methods address four bytes a pixel in red, green, blue,
 * alpha order. Each bitmap gets its own id, and its version rises when a pixel is set; the opacity
 * answer is cached against that version.
 */
#include "platform/render/Bitmap.h"

#include <atomic>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

namespace Platform {

namespace {
// Relaxed ordering is enough: the atomic add alone makes the ids distinct across threads, and no
// other data is published through the counter. Ids start at 1.
std::uint64_t NextBitmapId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
std::uint8_t ToByte(float v) {
    // Clamped first, since a value outside 0 to 1 would not fit the byte. Rounding is to nearest:
    // 0.5 gives 127.5, stored as 128.
    float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}
}  // namespace

Bitmap::Bitmap(SDL_Surface* surface) : id_(NextBitmapId()) {
    if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // Conversion makes a new surface, so the one handed in is freed here whether or not it
        // succeeded. A failed conversion leaves null and falls through to the 1x1 surface below.
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface == nullptr) surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    surface_ = surface;
}

Bitmap::~Bitmap() { SDL_FreeSurface(surface_); }

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, Color fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width < 1 ? 1 : width, height < 1 ? 1 : height, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    auto b = std::make_shared<Bitmap>(s);
    SDL_FillRect(b->surface_, nullptr, SDL_MapRGBA(b->surface_->format, ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)));
    return b;
}

std::shared_ptr<Bitmap> Bitmap::LoadFile(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (s == nullptr) {
        error = IMG_GetError();
        if (error.empty()) error = "cannot decode the picture";
        return nullptr;
    }
    return std::make_shared<Bitmap>(s);
}

std::shared_ptr<Bitmap> Bitmap::Placeholder() {
    auto b = Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b->SetPixel(x, y, ((x / 4 + y / 4) % 2 == 0) ? Color(1, 0, 1, 1) : Color::Black());
    return b;
}

bool Bitmap::IsOpaque() const {
    // The cached version starts at the largest 64-bit value while the bitmap's starts at 0, so the
    // first call scans the pixels. Later calls scan again only after the version has moved.
    if (opaqueVersion_ == version_) return opaque_;
    opaque_ = true;
    for (int y = 0; y < surface_->h && opaque_; ++y) {
        // Rows are stepped by pitch, not width times 4, because SDL may pad the end of a row.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
        for (int x = 0; x < surface_->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque_ = false;
                break;
            }
    }
    opaqueVersion_ = version_;
    return opaque_;
}

int Bitmap::Width() const { return surface_->w; }
int Bitmap::Height() const { return surface_->h; }

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const std::uint8_t* p = row + static_cast<size_t>(x) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* row = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    std::uint8_t* p = row + static_cast<size_t>(x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    // Without this the cached opacity would outlive the change. Code that writes through Surface()
    // has to call Touch() for the same reason.
    ++version_;
}

bool Bitmap::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace Platform
