#pragma once
// Anything a tutorial hand can wait for: done once the player did what the hint asks.

class IHander {
public:
    virtual ~IHander() = default;
    virtual bool IsComplete() const = 0;
    virtual void SetIsComplete(bool value) = 0;
};
