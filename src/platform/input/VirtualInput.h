#pragma once

#include <string_view>

namespace platform {

// What on-screen controls (joystick, fire button, ...) use to feed the game's named axes and buttons.
// Register a name when the control is enabled and unregister it when it is disabled. Values set during
// a frame count from the next Input::BeginFrame, like device input, so a reader never sees a value
// change half way through a frame and a recording captures exactly what the game read.
// While a replay runs, values set by the live controls are ignored: the recording supplies them.
namespace VirtualInput {

bool RegisterAxis(std::string_view name); // false (and a warning) when the name is taken
void UnregisterAxis(std::string_view name);
bool AxisExists(std::string_view name);
void SetAxis(std::string_view name, float value);

bool RegisterButton(std::string_view name);
void UnregisterButton(std::string_view name);
bool ButtonExists(std::string_view name);
void SetButtonDown(std::string_view name);
void SetButtonUp(std::string_view name);

// The virtual part alone (Input::GetAxis adds the device's).
float GetAxis(std::string_view name);
bool GetButton(std::string_view name);

} // namespace VirtualInput
} // namespace platform
