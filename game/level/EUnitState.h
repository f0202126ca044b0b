#pragma once
// What a unit is doing; each unit keeps its own field of this type.

namespace Quellbrook {

enum class EUnitState { Normal = 0, Die = 1, Win = 2, Move = 3, Attack = 4, Transfer = 5 };

}  // namespace Quellbrook
