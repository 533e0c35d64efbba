#pragma once

#include "platform/core/Roster.h"

// Something the player picks up by walking into it.
class ICanCollect : public platform::Roster<ICanCollect> {
public:
    virtual ~ICanCollect() = default;
    virtual void Collect() = 0;
};
