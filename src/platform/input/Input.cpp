/*
 * Gives the program free functions over one shared InputSystem, which is created on first use.
 * Named axes and buttons are answered by the system itself, while keys, mouse, pointers and
 * controllers are read from its DeviceState. Recording and replay files are opened here first and
 * handed over only when that succeeds, with failures logged and returned as false.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <memory>

namespace platform::Input {
namespace {

std::unique_ptr<InputSystem>& Instance() {
    // A function-local static is built on the first call, so code running during static
    // initialisation can use input too.
    static std::unique_ptr<InputSystem> instance = std::make_unique<InputSystem>();
    return instance;
}

const DeviceState& Devices() {
    return System().Devices();
}

} // namespace

InputSystem& System() {
    return *Instance();
}

void Reset() {
    // The old system is destroyed here, along with its recorder or replayer if it still owns one.
    // References obtained earlier from System or Pointers must not be used afterwards.
    Instance() = std::make_unique<InputSystem>();
}

void BeginFrame() {
    System().BeginFrame();
}

void QueueEvent(const InputEvent& event) {
    System().QueueEvent(event);
}

int FrameCount() {
    return System().FrameCount();
}

float GetAxis(std::string_view name) {
    return System().GetAxis(name);
}
bool GetButton(std::string_view name) {
    return System().GetButton(name);
}
bool GetButtonDown(std::string_view name) {
    return System().GetButtonDown(name);
}
bool GetButtonUp(std::string_view name) {
    return System().GetButtonUp(name);
}

bool GetKey(Key key) {
    return Devices().KeyHeld(key);
}
bool GetKeyDown(Key key) {
    return Devices().KeyDown(key);
}
bool GetKeyUp(Key key) {
    return Devices().KeyUp(key);
}

bool GetMouseButton(MouseButton button) {
    return Devices().MouseButtonHeld(button);
}
bool GetMouseButtonDown(MouseButton button) {
    return Devices().MouseButtonDown(button);
}
bool GetMouseButtonUp(MouseButton button) {
    return Devices().MouseButtonUp(button);
}
Vector2 MousePosition() {
    return Devices().MousePosition();
}

const std::vector<Pointer>& Pointers() {
    return Devices().Pointers();
}

// Returns null when no contact has this id. The result points into the live pointer list, where a
// new contact or the next BeginFrame can move or remove it, so look it up again each frame and
// keep the id instead.
const Pointer* FindPointer(std::int64_t id) {
    const auto& pointers = Pointers();
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; });
    return it != pointers.end() ? &*it : nullptr;
}

int ControllerCount() {
    return Devices().ControllerCount();
}
bool ControllerConnectedThisFrame() {
    return Devices().ControllerAddedThisFrame();
}
bool ControllerDisconnectedThisFrame() {
    return Devices().ControllerRemovedThisFrame();
}
bool PlayingControllerDisconnected() {
    return Devices().PlayingControllerRemovedThisFrame();
}

bool StartRecording(const std::string& path) {
    auto recorder = std::make_unique<InputRecorder>();
    // A failed open returns before the system is touched, so whatever it was doing carries on.
    if (!recorder->Open(path)) {
        Log::Error(recorder->Error());
        return false;
    }
    System().StartRecording(std::move(recorder));
    return true;
}

bool StopRecording() {
    std::string error;
    if (System().StopRecording(&error)) return true;
    Log::Error(error);
    return false;
}

bool StartReplay(const std::string& path) {
    auto replayer = std::make_unique<InputReplayer>();
    if (!replayer->Open(path)) {
        Log::Error("Cannot replay input: " + replayer->Error());
        return false;
    }
    System().StartReplay(std::move(replayer));
    return true;
}

void StopReplay() {
    System().StopReplay();
}
bool IsReplaying() {
    return System().IsReplaying();
}
bool ReplayFinished() {
    return System().ReplayFinished();
}

} // namespace platform::Input
