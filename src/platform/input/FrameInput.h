#pragma once

#include "platform/input/InputEvent.h"
#include "platform/input/VirtualInputChange.h"

#include <vector>

namespace platform {

// Everything that one frame boundary applies: what recordings store and replays hand back.
struct FrameInput {
    std::vector<InputEvent> deviceEvents;
    std::vector<VirtualInputChange> virtualChanges;

    bool Empty() const { return deviceEvents.empty() && virtualChanges.empty(); }
    bool operator==(const FrameInput&) const = default;
};

} // namespace platform
