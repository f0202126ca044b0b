#pragma once
// The trigger at a pin's head: a moving pin that runs into another pin is sent back.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

namespace Quellbrook::Core {

class NormalStick;

class NormalHeadStickHandle : public Platform::Component, public Platform::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(const Platform::Collision2D& other) override;
    void CheckAuthored() const override;

    static void Describe(Platform::TypeBuilder<NormalHeadStickHandle>& t);

private:
    // Authored: the pin this head belongs to.
    Platform::Ref<NormalStick> normalStick;
};

}  // namespace Quellbrook::Core
