#pragma once
// An empty scene component with nothing acting through it; kept so that layouts may carry it.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class BankDisplay : public Platform::Component {
public:
    static void Describe(Platform::TypeBuilder<BankDisplay>& t);
};
