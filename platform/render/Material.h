#pragma once
// A renderer's material: a colour that multiplies what it draws and named float properties
// that effects read (a rope's "_RopeLength"). A property block overrides them per renderer.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    static void Describe(TypeBuilder<MaterialFloat>& t);
};

struct Material {
    Color color = Color::White();
    std::vector<MaterialFloat> floats;
    static void Describe(TypeBuilder<Material>& t);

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
