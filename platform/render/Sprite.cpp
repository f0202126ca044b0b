#include "platform/render/Sprite.h"

#include "platform/core/Assets.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

Sprite::Sprite(std::string name, std::shared_ptr<Bitmap> bitmap, float pixelsPerUnit, Vector2 pivot)
    : Object(std::move(name)), bitmap_(bitmap ? std::move(bitmap) : Bitmap::Placeholder()),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), pivot_(pivot) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Bitmap> bitmap, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(name), std::move(bitmap), pixelsPerUnit);
}

Sprite* Sprite::Placeholder() {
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
    auto s = std::make_shared<Sprite>(file.stem().string(), b);
    if (!b) {
        Log::Error(file.string() + ": cannot read the picture (" + error + "); drawing a placeholder");
        s->placeholder_ = true;
        s->pixelsPerUnit_ = 16.0f;
    }
    return s;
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

nlohmann::json FieldTraits<Ref<Sprite>>::Write(const Ref<Sprite>&) { return nullptr; }

}  // namespace Platform
