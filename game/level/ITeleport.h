#pragma once
// Bodies a port may move carry this flag so that each is moved only once.

class ITeleport {
public:
    virtual ~ITeleport() = default;
    virtual void SetHasTeleport(bool value) = 0;
    virtual bool HasTeleport() const = 0;
};
