#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string_view>

// Where the player stands when the level starts. It waits a frame so the player has registered itself
// with the level, then moves it here.
class PlayerShowpoint : public platform::Component {
public:
    void Start() override;
    std::string_view TypeName() const override;

private:
    platform::Routine PlacePlayerCo();
};
