#pragma once
// What an enemy says of itself.
#include "game/level/EEnemyType.h"

namespace Quellbrook::Unit {

class IEnemy {
public:
    virtual ~IEnemy() = default;
    virtual EEnemyType Type() const = 0;
};

}  // namespace Quellbrook::Unit
