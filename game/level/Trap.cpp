/*
 * Hands the other object of each collision that begins to the shared contact rule that kills
 * units.
 */
#include "game/level/Trap.h"

#include "game/level/ItemContacts.h"
#include "platform/core/TypeBuilder.h"

void Trap::OnCollisionEnter2D(const Platform::Collision2D& collision) {
    Quellbrook::Core::ItemContacts::KillUnit(collision.OtherObject());
}

void Trap::Describe(Platform::TypeBuilder<Trap>&) {}

PLATFORM_REGISTER_TYPE(Trap, "Trap")
