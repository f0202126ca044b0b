#pragma once
// A unit of a level that the level map starts and stops.

namespace Quellbrook::Core {

class IUnit {
public:
    virtual ~IUnit() = default;
    // The unit starts acting.
    virtual void DarknessRise() = 0;
    // The unit stops acting.
    virtual void LightReturn() = 0;
};

}  // namespace Quellbrook::Core
