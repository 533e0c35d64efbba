#pragma once

#include "platform/input/VirtualInputChange.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {

// Named axes and buttons that on-screen controls own: a control registers its names when it is enabled,
// feeds them while it is touched and unregisters them when it is disabled. Reading a name that nobody
// registered gives 0 / false.
class VirtualInputRegistry {
public:
    // False (and a warning) when the name is already registered; the existing entry stays.
    bool RegisterAxis(std::string_view name);
    void UnregisterAxis(std::string_view name);
    bool HasAxis(std::string_view name) const;

    bool RegisterButton(std::string_view name);
    void UnregisterButton(std::string_view name);
    bool HasButton(std::string_view name) const;

    // Applies one change; changes to names that are not registered are dropped.
    void Apply(const VirtualInputChange& change);
    // Ends the previous frame's down/up edges.
    void BeginFrame();
    // Back to rest (axes 0, buttons released, no edges) with the registrations kept.
    void ResetValues();

    float Axis(std::string_view name) const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
};

} // namespace platform
