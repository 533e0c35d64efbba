#pragma once

#include "platform/core/Vector.h"
#include "platform/input/InputCodes.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Pointer.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InputSystem;

// What the game reads. Everything is settled at BeginFrame and stays the same for the rest of the
// frame; "Down" and "Up" are true only in the frame of the change.
//
// Device axes and buttons are read by the names of the game's binding table (InputBindings::Install).
namespace Input {

// Called by the main loop once a frame, before anything reads input.
void BeginFrame();
// The window layer's events (see SdlInputTranslator); they count from the next BeginFrame.
void QueueEvent(const InputEvent& event);
int FrameCount();

// The on-screen control's value plus the device's value, as the game rules want them added.
float GetAxis(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

// Development shortcuts.
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);

bool GetMouseButton(MouseButton button);
bool GetMouseButtonDown(MouseButton button);
bool GetMouseButtonUp(MouseButton button);
Vector2 MousePosition(); // window pixels from the top-left corner

// Every finger on the screen and the pressed mouse, each with its own phase, in the order they touched.
const std::vector<Pointer>& Pointers();
const Pointer* FindPointer(std::int64_t id); // valid until the next BeginFrame; null when not touching

int ControllerCount();
bool ControllerConnectedThisFrame();
bool ControllerDisconnectedThisFrame();
// The controller the player was using went away this frame: time to pause.
bool PlayingControllerDisconnected();

// Record to / replay from a file (format in InputRecorder.h); false with an error in the log.
bool StartRecording(const std::string& path);
bool StopRecording();
bool StartReplay(const std::string& path);
void StopReplay();
bool IsReplaying();
bool ReplayFinished();

// The input system behind these functions, for the main loop and tests.
InputSystem& System();
// A fresh input system: no devices, no virtual controls, no recording or replay.
void Reset();

} // namespace Input
} // namespace platform
