#pragma once
// The five enemies; one component drives them all and this tells them apart.

namespace Quellbrook::Unit {

enum class EEnemyType { Octopus = 0, Crab = 1, Shark = 2, Snake = 3, IceFish = 4 };

}  // namespace Quellbrook::Unit
