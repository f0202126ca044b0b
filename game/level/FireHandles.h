#pragma once
// A lava body: it registers its particles when it starts and drops each from its list at
// the particle's first collision.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Unit {

class FireLiquid;

class FireHandles : public Platform::Component {
public:
    // Removes the particle when listed; answers true in every case.
    bool UpdateCollectLiquid(FireLiquid& fireLiquid);
    const std::vector<Platform::Ref<FireLiquid>>& Collects() const { return collects; }

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<FireHandles>& t);

private:
    // Authored: the lava particles of this body.
    std::vector<Platform::Ref<FireLiquid>> collects;
};

}  // namespace Quellbrook::Unit
