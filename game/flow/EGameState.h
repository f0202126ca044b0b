#pragma once
// The game manager's state, read by the fish.

namespace Quellbrook {

enum class EGameState { PreInit = 0, Play = 1, Win = 2, Lose = 3 };

}  // namespace Quellbrook
