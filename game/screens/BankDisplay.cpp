/*
 * Registers a component that describes no fields and adds no behaviour.
 */
#include "game/screens/BankDisplay.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(BankDisplay, "BankDisplay")

void BankDisplay::Describe(Platform::TypeBuilder<BankDisplay>&) {}
