/*
 * Tells the kinds of pin apart; DynamicStick reports Dynamic.
 */
#pragma once

namespace Quellbrook {

enum class EStickType { Normal = 0, Dynamic = 1, Movement = 2 };

}  // namespace Quellbrook
