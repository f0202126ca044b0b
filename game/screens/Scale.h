#pragma once
// An endless pulse: from its scale when it starts to that scale times `scale` in 0.5 s,
// linear, back and forth.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class Scale : public Platform::Component {
public:
    static constexpr float kHalfPulseSeconds = 0.5f;

    // Authored.
    /// The factor at the pulse's peak; 1.15 by default.
    float scale = 1.15f;

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<Scale>& t);
};
