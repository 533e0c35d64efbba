#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace preview {

// Stands in for the game's components on a previewed character: answers every hook its clips call, so
// the page can show which event fired and when instead of the log warning about a missing hook.
class ClipEventRecorder : public platform::Component {
public:
    void Listen(const std::vector<std::string>& hookNames);

    const std::string& LastEvent() const { return lastEvent; }
    // Scaled game time of the last event; negative before the first.
    double LastEventTime() const { return lastTime; }

private:
    std::string lastEvent;
    double lastTime = -1;
};

} // namespace preview
