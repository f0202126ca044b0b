/*
 * Keeps one process-wide table from name to shader, filled on demand under a lock, so simultaneous
 * first requests share one object.
 */
#include "platform/render/Shader.h"

#include <map>
#include <mutex>

namespace Platform {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Shader>> shaders;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = shaders[name];
    if (!slot) slot = std::make_shared<Shader>(name);
    return slot;
}

}  // namespace Platform
