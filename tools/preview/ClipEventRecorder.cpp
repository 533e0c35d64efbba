/*
 * Gives each hook name a callback with its own copy of the name, which overwrites the last event.
 */
#include "ClipEventRecorder.h"

#include "platform/core/Time.h"

namespace preview {

void ClipEventRecorder::Listen(const std::vector<std::string>& hookNames) {
    for (const std::string& name : hookNames)
        RegisterHook(name, [this, name] {
            lastEvent = name;
            lastTime = platform::Time::time;
        });
}

} // namespace preview
