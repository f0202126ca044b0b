#pragma once
// A moving platform: from its start it runs back and forth to `endPoint` forever.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Transform;
}

class Dynamic : public Platform::Component {
public:
    void OnStart() override;

    static void Describe(Platform::TypeBuilder<Dynamic>& t);

private:
    // Authored.
    /// Where it turns back.
    Platform::Ref<Platform::Transform> endPoint;
    /// Units per second.
    float speed = 5.0f;
};
