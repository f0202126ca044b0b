#pragma once
// A named shader. Materials refer to one by handle; Find gives every caller asking for the
// same name the same shader, for the life of the process.
#include <memory>
#include <string>

namespace Platform {

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // The one shader of that name, made on first request.
    static std::shared_ptr<Shader> Find(const std::string& name);

private:
    std::string name_;
};

}  // namespace Platform
