/*
 * Works as a two-state latch: isOff decides which trigger event counts, and each accepted event
 * changes the button sprite, the bomb's explode flag and then isOff together. The bomb reads that
 * flag in its own update.
 */
#include "game/level/BombTime.h"

#include "game/level/BombItem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/TypeBuilder.h"

void BombTime::OnStart() {
    // Overrides any authored value, as isOff is also a described field.
    isOff = true;
    Show(false);
}

void BombTime::OnTriggerEnter2D(const Platform::Collision2D& other) {
    // Further colliders entering while the switch is on change nothing.
    if (other.CompareOtherTag("Stick") || !isOff) return;
    Show(true);
    if (BombItem* b = bomb.Get()) b->SetIsStartExplode(true);
    isOff = false;
}

void BombTime::OnTriggerExit2D(const Platform::Collision2D&) {
    if (isOff) return;
    Show(false);
    if (BombItem* b = bomb.Get()) b->SetIsStartExplode(false);
    isOff = true;
}

void BombTime::Show(bool on) {
    if (Platform::SpriteRenderer* r = button.Get()) r->sprite = on ? buttonON : buttonOFF;
}

void BombTime::Describe(Platform::TypeBuilder<BombTime>& t) {
    t.Field("isOff", &BombTime::isOff)
        .Field("button", &BombTime::button)
        .Field("bomb", &BombTime::bomb)
        .Field("buttonON", &BombTime::buttonON)
        .Field("buttonOFF", &BombTime::buttonOFF);
}

PLATFORM_REGISTER_TYPE(BombTime, "BombTime")
