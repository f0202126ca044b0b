/*
 * Looks up and stores named floats, in a list for a material and in a map for a property block. A
 * missing name reads as 0 in both, so HasFloat is what tells it from a stored 0.
 */
#include "platform/render/Material.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

bool Material::HasFloat(const std::string& name) const {
    for (const auto& f : floats)
        if (f.name == name) return true;
    return false;
}

float Material::GetFloat(const std::string& name) const {
    for (const auto& f : floats)
        if (f.name == name) return f.value;
    return 0.0f;
}

// Changes the first entry of that name, the same one GetFloat reads, and appends when there is
// none.
void Material::SetFloat(const std::string& name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({name, value});
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    // Uses find because indexing the map would insert the missing name.
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void MaterialFloat::Describe(TypeBuilder<MaterialFloat>& t) { t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value); }

void Material::Describe(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color).Field("floats", &Material::floats).Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureOffset", &Material::mainTextureOffset);
}

}  // namespace Platform
