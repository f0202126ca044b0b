#pragma once
// A picture asset drawn by sprite renderers and UI images: PNG or SVG files under
// assets/resources/, read through SDL_image. A file that is missing or cannot be decoded logs
// one error naming it and shows the placeholder checkerboard instead. A picture's border for
// nine-part (sliced) images is authored beside it in "<file>.border": four pixel counts,
// "left bottom right top"; a malformed one logs an error naming it and leaves no border.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/render/Bitmap.h"

namespace Platform {

class Assets;

class Sprite final : public Object {
public:
    Sprite(std::string name, std::shared_ptr<Bitmap> bitmap, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});

    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Bitmap> bitmap, float pixelsPerUnit = 100.0f);
    // The checkerboard shown for missing pictures (one shared instance).
    static Sprite* Placeholder();
    // Loads a picture file; a missing or undecodable one logs an error and yields a placeholder.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);
    // Teaches `assets` to read .png and .svg files as sprites.
    static void RegisterLoaders(Assets& assets);

    const Bitmap& GetBitmap() const { return *bitmap_; }
    std::shared_ptr<Bitmap> SharedBitmap() const { return bitmap_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 Pivot() const { return pivot_; }
    // Size in pixels of the picture.
    Vector2 Rect() const { return {static_cast<float>(bitmap_->Width()), static_cast<float>(bitmap_->Height())}; }
    // The part of the texture the sprite shows, in pixels from its bottom left (a sprite shows
    // its whole picture), and the texture's own size.
    Vector2 TextureRectPosition() const { return {0.0f, 0.0f}; }
    Vector2 TextureRectSize() const { return Rect(); }
    Vector2 TextureSize() const { return Rect(); }
    // Size in world units.
    Vector2 Size() const { return {Rect().x / pixelsPerUnit_, Rect().y / pixelsPerUnit_}; }
    bool IsPlaceholder() const { return placeholder_; }
    // Pixels kept unstretched at each edge of a sliced image: x left, y bottom, z right, w top.
    Vector4 Border() const { return border_; }
    // Negative counts become 0.
    void SetBorder(Vector4 border);
    // Reads a border text ("left bottom right top"); false when it is not four numbers.
    static bool ParseBorder(std::string_view text, Vector4& out);

private:
    std::shared_ptr<Bitmap> bitmap_;
    float pixelsPerUnit_;
    Vector2 pivot_;
    bool placeholder_ = false;
    Vector4 border_{0, 0, 0, 0};
};

// A sprite field that names a missing picture keeps the placeholder instead of failing the
// whole template: a player sees the gap, the level still loads.
template <>
struct FieldTraits<Ref<Sprite>> {
    static void Read(Ref<Sprite>& out, const nlohmann::json& v, ReadContext& ctx);
    static void Copy(Ref<Sprite>& d, const Ref<Sprite>& s, CloneContext&) { d = s; }
    static nlohmann::json Write(const Ref<Sprite>&);
};

}  // namespace Platform
