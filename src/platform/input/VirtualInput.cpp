/*
 * Forwards calls from on-screen controls to the input system. Registering, lookups and reads go
 * straight to the shared registry, but new values are queued as changes, so a value set here does
 * not show in the reads until the queue has been applied.
 */
#include "platform/input/VirtualInput.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace platform::VirtualInput {
namespace {

VirtualInputRegistry& Registry() {
    return Input::System().Virtual();
}

// Copies the name into a string of its own, since the queued change can outlive the text the
// caller's view points to. Button changes leave the value at 0.
void Queue(VirtualInputChange::Kind kind, std::string_view name, float value = 0) {
    Input::System().QueueVirtualChange({kind, std::string(name), value});
}

} // namespace

bool RegisterAxis(std::string_view name) {
    return Registry().RegisterAxis(name);
}
void UnregisterAxis(std::string_view name) {
    Registry().UnregisterAxis(name);
}
bool AxisExists(std::string_view name) {
    return Registry().HasAxis(name);
}
void SetAxis(std::string_view name, float value) {
    Queue(VirtualInputChange::Kind::Axis, name, value);
}

bool RegisterButton(std::string_view name) {
    return Registry().RegisterButton(name);
}
void UnregisterButton(std::string_view name) {
    Registry().UnregisterButton(name);
}
bool ButtonExists(std::string_view name) {
    return Registry().HasButton(name);
}
void SetButtonDown(std::string_view name) {
    Queue(VirtualInputChange::Kind::ButtonDown, name);
}
void SetButtonUp(std::string_view name) {
    Queue(VirtualInputChange::Kind::ButtonUp, name);
}

float GetAxis(std::string_view name) {
    return Registry().Axis(name);
}
bool GetButton(std::string_view name) {
    return Registry().Button(name);
}

} // namespace platform::VirtualInput
