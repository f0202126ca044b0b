#pragma once
// A pin the player can move.
#include "game/level/EDirection.h"
#include "game/level/EStickType.h"

namespace Quellbrook::Core {

class IStick {
public:
    virtual ~IStick() = default;
    // At rest: a move may start.
    virtual bool CanMove() const = 0;
    virtual void SetCanMove(bool value) = 0;
    // A move may be reversed while it runs.
    virtual bool CanStopMove() const = 0;
    virtual EStickType Type() const = 0;
    virtual EDirection Direction() const = 0;
    // Starts a move and returns at once; the move runs on.
    virtual void Move(float speedCoefficient) = 0;
};

}  // namespace Quellbrook::Core
