#pragma once
// A renderer's material: a main colour that multiplies what it draws, a main texture and
// its offset, the shader that draws it and named float properties that effects read (a
// rope's "_RopeLength"). Renderers can share one (RendererComponent::SharedMaterial); a property
// block overrides the floats per renderer.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"

namespace Platform {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    static void Describe(TypeBuilder<MaterialFloat>& t);
};

struct Material {
    // Authored.
    /// The main colour; white by default.
    Color color = Color::White();
    std::vector<MaterialFloat> floats;
    /// The main texture; none by default.
    Ref<Sprite> mainTexture;
    /// Scrolls the drawn picture, in texture widths and heights (1 is a whole turn); the
    /// picture wraps around. (0, 0) by default. Sprite renderers apply it.
    Vector2 mainTextureOffset{0.0f, 0.0f};
    static void Describe(TypeBuilder<Material>& t);

    /// The shader it draws with; "Sprites/Default" by default.
    std::shared_ptr<Shader> shader = Shader::Find("Sprites/Default");

    bool HasFloat(const std::string& name) const;
    // 0 for a property the material does not have.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
};

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // 0 when the block does not hold it.
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    bool IsEmpty() const { return floats_.empty(); }
    void Clear() { floats_.clear(); }
    const std::map<std::string, float>& Floats() const { return floats_; }

private:
    std::map<std::string, float> floats_;
};

}  // namespace Platform
