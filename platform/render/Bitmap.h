#pragma once
// A picture in memory (RGBA, 8 bits a channel), the form every sprite, label and screenshot
// takes before a renderer turns it into a texture. The version tells a renderer's texture
// cache when the pixels changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Color.h"

struct SDL_Surface;

namespace Platform {

class Bitmap {
public:
    // Takes ownership of an SDL surface (converted to RGBA32 when it is of another format).
    explicit Bitmap(SDL_Surface* surface);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    static std::shared_ptr<Bitmap> Create(int width, int height, Color fill = Color::Clear());
    // PNG, SVG or any format SDL_image reads; null with `error` set when the file cannot be decoded.
    static std::shared_ptr<Bitmap> LoadFile(const std::filesystem::path& file, std::string& error);
    // A magenta and black checkerboard: what a missing picture shows.
    static std::shared_ptr<Bitmap> Placeholder();

    int Width() const;
    int Height() const;
    Color GetPixel(int x, int y) const;  // x from the left, y from the top
    void SetPixel(int x, int y, Color c);
    // Writes a PNG; false with `error` set on failure.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

    // No pixel is see-through: drawing it needs no blending.
    bool IsOpaque() const;
    SDL_Surface* Surface() const { return surface_; }
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    void Touch() { ++version_; }

private:
    SDL_Surface* surface_ = nullptr;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    mutable std::uint64_t opaqueVersion_ = ~std::uint64_t{0};
    mutable bool opaque_ = false;
};

}  // namespace Platform
