#pragma once
// Spikes: the fish or an enemy that touches them dies.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

class Trap : public Platform::Component, public Platform::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;

    static void Describe(Platform::TypeBuilder<Trap>& t);
};
