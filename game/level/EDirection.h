#pragma once
// The direction a pin reports; nothing acts on it.

namespace Quellbrook {

enum class EDirection { Free = 0, Right = 1, Left = -1, Top = 2, Down = -2 };

}  // namespace Quellbrook
