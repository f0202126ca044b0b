#pragma once
// Marks the particles of a liquid.

namespace Quellbrook::Unit {

class IUnitLiquid {
public:
    virtual ~IUnitLiquid() = default;
};

}  // namespace Quellbrook::Unit
