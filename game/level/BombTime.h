#pragma once
// The switch of a timed bomb: whatever but a pin entering its trigger turns the bomb on; the
// first collider to leave turns it off again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class Sprite;
class SpriteRenderer;
}  // namespace Platform

class BombItem;

class BombTime : public Platform::Component, public Platform::ITriggerHandler2D {
public:
    bool IsOff() const { return isOff; }
    BombItem* Bomb() const { return bomb.Get(); }

    void OnStart() override;
    void OnTriggerEnter2D(const Platform::Collision2D& other) override;
    void OnTriggerExit2D(const Platform::Collision2D& other) override;

    static void Describe(Platform::TypeBuilder<BombTime>& t);

private:
    void Show(bool on);

    // Authored.
    Platform::Ref<Platform::SpriteRenderer> button;
    Platform::Ref<BombItem> bomb;
    Platform::Ref<Platform::Sprite> buttonON, buttonOFF;

    // Run-time state.
    bool isOff = true;
};
