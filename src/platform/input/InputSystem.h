#pragma once

#include "platform/input/DeviceState.h"
#include "platform/input/FrameInput.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/VirtualInputRegistry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// All input of the game behind one frame boundary. Device events and virtual-input changes are queued
// as they arrive and take effect together at BeginFrame, so every reader in a frame sees the same
// values whatever the order of the updates, and a recorded play replays bit for bit.
// The game reaches it through the Input and VirtualInput functions.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Live input; ignored while a replay runs.
    void QueueEvent(const InputEvent& event);
    void QueueVirtualChange(VirtualInputChange change);

    // Ends the previous frame's edges and applies this frame's input (queued, or the replay's).
    void BeginFrame();
    int FrameCount() const { return frameCount; }

    // Virtual plus device value; nothing clamps the sum.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetDeviceAxis(std::string_view name) const;

    VirtualInputRegistry& Virtual() { return virtualInput; }
    const VirtualInputRegistry& Virtual() const { return virtualInput; }
    const DeviceState& Devices() const { return devices; }

    // Records every following frame; the recorder must be open.
    void StartRecording(std::unique_ptr<InputRecorder> recorder);
    // Finishes the file; false with the recorder's error when that fails.
    bool StopRecording(std::string* error = nullptr);
    bool IsRecording() const { return recorder != nullptr; }

    // Plays a loaded recording from the next frame on. Devices and virtual values start from rest and
    // live input is ignored until StopReplay, also after the recording has run out.
    void StartReplay(std::unique_ptr<InputReplayer> replayer);
    void StopReplay();
    bool IsReplaying() const { return replayer != nullptr; }
    bool ReplayFinished() const { return replayer && replayer->Finished(); }
    const InputReplayer* Replayer() const { return replayer.get(); }

private:
    struct BoundButton {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void UpdateBindings();
    const BoundButton* FindBoundButton(std::string_view name) const;

    DeviceState devices;
    VirtualInputRegistry virtualInput;
    FrameInput queued;
    std::vector<float> boundAxes;
    std::vector<BoundButton> boundButtons;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<InputReplayer> replayer;
    int replayFrame = 0;
    int frameCount = 0;
};

} // namespace platform
