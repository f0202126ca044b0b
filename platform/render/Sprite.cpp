/*
 * Makes sprites from picture files and reads and writes the fields that refer to them. LoadFile
 * decodes the bitmap, then looks for a border file beside it, and RegisterLoaders hooks it up to
 * the asset system. The field reader loads by path and settles on the shared placeholder when that
 * fails, while the writer stores a placeholder as null.
 */
#include "platform/render/Sprite.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Assets.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

// A null bitmap becomes the checkerboard, and a scale that is zero, negative or NaN becomes 100,
// so Size never divides by zero.
Sprite::Sprite(std::string name, std::shared_ptr<Bitmap> bitmap, float pixelsPerUnit, Vector2 pivot)
    : Object(std::move(name)), bitmap_(bitmap ? std::move(bitmap) : Bitmap::Placeholder()),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), pivot_(pivot) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Bitmap> bitmap, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(name), std::move(bitmap), pixelsPerUnit);
}

Sprite* Sprite::Placeholder() {
    // Built once, on first use, and owned by this static, so the raw pointer handed out stays
    // valid while the program runs.
    static const std::shared_ptr<Sprite> placeholder = [] {
        auto s = std::make_shared<Sprite>("Placeholder", Bitmap::Placeholder(), 16.0f);
        s->placeholder_ = true;
        return s;
    }();
    return placeholder.get();
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    std::string error;
    std::shared_ptr<Bitmap> b;
    if (!std::filesystem::is_regular_file(file)) {
        error = "no such file";
    } else {
        b = Bitmap::LoadFile(file, error);
    }
    // The bitmap pointer is copied in, so `b` can still be tested below; when it is null the
    // constructor has already put the checkerboard in its place.
    auto s = std::make_shared<Sprite>(file.stem().string(), b);
    if (!b) {
        Log::Error(file.string() + ": cannot read the picture (" + error + "); drawing a placeholder");
        s->placeholder_ = true;
        // The same scale as the shared placeholder, so both checkerboards have the same size in
        // the world.
        s->pixelsPerUnit_ = 16.0f;
        return s;
    }
    std::filesystem::path borderFile = file;
    // Appended after the extension: "Frame.png" is paired with "Frame.png.border".
    borderFile += ".border";
    if (std::filesystem::is_regular_file(borderFile)) {
        std::ifstream in(borderFile, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Vector4 border;
        if (ParseBorder(text, border))
            s->SetBorder(border);
        else
            Log::Error(borderFile.string() + ": expected four pixel counts \"left bottom right top\"; the picture has no border");
    }
    return s;
}

void Sprite::SetBorder(Vector4 border) {
    // NaN fails the comparison as well and becomes 0.
    auto clean = [](float v) { return v > 0.0f ? v : 0.0f; };
    border_ = {clean(border.x), clean(border.y), clean(border.z), clean(border.w)};
}

bool Sprite::ParseBorder(std::string_view text, Vector4& out) {
    float v[4];
    size_t at = 0;
    auto skip = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    };
    // from_chars does not skip leading white space, so that is done before each number. "4 4 8 8"
    // passes, "4 4 8" fails on the missing fourth number, and a fifth number fails the end check
    // below. `out` is written only on success.
    for (float& f : v) {
        skip();
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), f);
        if (ec != std::errc() || !std::isfinite(f)) return false;
        at = static_cast<size_t>(end - text.data());
    }
    skip();
    if (at != text.size()) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

void Sprite::RegisterLoaders(Assets& assets) {
    auto loader = [](const std::filesystem::path& file) -> std::shared_ptr<Object> { return LoadFile(file); };
    assets.RegisterLoader(".png", loader);
    assets.RegisterLoader(".svg", loader);
}

void FieldTraits<Ref<Sprite>>::Read(Ref<Sprite>& out, const nlohmann::json& v, ReadContext& ctx) {
    out.Reset();
    if (v.is_null()) return;
    if (!v.is_string()) ctx.Fail("expected a sprite path or null");
    std::string path = v.get<std::string>();
    // Stays null when the load throws, which leads to the placeholder at the end without a second
    // "not a picture" message.
    Object* o = nullptr;
    try {
        o = ctx.LoadAsset(path, ReadContext::AssetKind::Other);
    } catch (const std::exception& e) {
        Log::Error(ctx.Where() + ": " + e.what());
    }
    auto* s = dynamic_cast<Sprite*>(o);
    if (o != nullptr && s == nullptr) Log::Error(ctx.Where() + ": \"" + path + "\" is not a picture");
    out.Reset(s != nullptr ? s : Sprite::Placeholder());
}

nlohmann::json FieldTraits<Ref<Sprite>>::Write(const Ref<Sprite>& r) {
    if (r.Get() != nullptr && r.Get()->IsPlaceholder()) return nullptr;
    return WriteContext::WriteRef(r.Get());
}

}  // namespace Platform
