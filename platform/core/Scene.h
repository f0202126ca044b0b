/*
 * Keeps a scene's name and shared ownership of its root objects, with read-only views for
 * outsiders and direct access for its friends.
 */
#pragma once
// A loaded scene: an ordered list of top-level objects.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return roots_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class Instantiation;
    std::string name_;
    // Child objects are held in their parent's children_ instead.
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

}  // namespace Platform
