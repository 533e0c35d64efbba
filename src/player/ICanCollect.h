#pragma once

// Something the player picks up by walking into it.
class ICanCollect {
public:
    virtual ~ICanCollect() = default;
    virtual void Collect() = 0;
};
