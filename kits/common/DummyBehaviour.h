#pragma once
// A marker with a free-form label by which an object can be found in the active scene.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class DummyBehaviour : public Platform::Component {
public:
    // Authored.
    std::string label;

    static void Describe(Platform::TypeBuilder<DummyBehaviour>& t);

    static DummyBehaviour* Add(Platform::SceneObject& go, const std::string& label = {});
    // The marker already on `go`, else a new one with `newLabel`.
    static DummyBehaviour* Get(Platform::SceneObject& go, const std::string& newLabel = {});
    // A new top-level object named `name` carrying a marker.
    static DummyBehaviour* Create(const std::string& name, const std::string& label = {});
    // Exact, case-sensitive.
    bool IsLabel(const std::string& s) const { return label == s; }
    // Markers under the active scene's root objects, inactive ones included.
    static DummyBehaviour* Search(const std::string& label);
    static std::vector<DummyBehaviour*> SearchAll(const std::string& label);
};
