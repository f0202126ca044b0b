#pragma once
// Which side a unit is on: the level map wires the fish and the enemies differently.

namespace Quellbrook {

enum class EKindUnit { Enemy = 0, Player = 1 };

}  // namespace Quellbrook
