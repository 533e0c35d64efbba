/*
 * Collects live device events and virtual changes in one queue and applies them together in
 * BeginFrame, where a replay's frame takes the queue's place. The applied frame then goes to the
 * recorder, if one is set, and UpdateBindings turns the device state into one value per bound axis
 * and button. The getters look these up by name and combine them with the virtual values.
 * boundAxes and boundButtons run parallel to the InputBindings tables, so an index means the same
 * entry in both.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputRecordFormat.h"

#include <cmath>

namespace platform {
namespace {

bool SamePointerMove(const InputEvent& a, const InputEvent& b) {
    if (a.type != b.type) return false;
    return a.type == InputEventType::MouseMove ||
           (a.type == InputEventType::FingerMove && a.fingerId == b.fingerId);
}

} // namespace

InputSystem::InputSystem() = default;

// Closes a recording still running; a destructor can't return the failure, so it is logged.
InputSystem::~InputSystem() {
    std::string error;
    if (!StopRecording(&error)) Log::Error(error);
}

// Only the last queued event is compared, so a button press between two mouse moves keeps both
// moves and their order: move, down, move stays three events. Non-finite numbers are dropped here
// because the record format reads finite values only.
void InputSystem::QueueEvent(const InputEvent& event) {
    if (replayer) return;
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y) || !std::isfinite(event.value))
        return;
    // A fast mouse reports many moves a frame; only the last position matters, and the recording stays small.
    auto& events = queued.deviceEvents;
    if (!events.empty() && SamePointerMove(events.back(), event)) {
        events.back() = event;
        return;
    }
    events.push_back(event);
}

// Applies the record format's name limit at the entrance, whether or not a recording runs.
void InputSystem::QueueVirtualChange(VirtualInputChange change) {
    if (replayer) return;
    if (change.name.empty() || change.name.size() > InputRecordFormat::MaxNameBytes ||
        !std::isfinite(change.value)) {
        Log::Warning("Ignored virtual input change with a bad name or value");
        return;
    }
    queued.virtualChanges.push_back(std::move(change));
}

// Edges of the previous frame must end before new input is applied, or this frame's presses would
// be wiped. The recorder gets one call per frame, empty frames included, and during a replay it
// receives the replayed input.
void InputSystem::BeginFrame() {
    devices.BeginFrame();
    virtualInput.BeginFrame();

    FrameInput frame;
    if (replayer)
        frame = replayer->TakeFrame(replayFrame++);
    else
        frame = std::move(queued);
    // A moved-from queue has unspecified contents, so it is reset explicitly.
    queued = {};

    for (const auto& event : frame.deviceEvents) devices.Apply(event);
    for (const auto& change : frame.virtualChanges) virtualInput.Apply(change);
    if (recorder) recorder->WriteFrame(frame);
    UpdateBindings();
    ++frameCount;
}

void InputSystem::UpdateBindings() {
    auto axes = InputBindings::Axes();
    // The table can be installed or changed after the system was made (the game installs it at start).
    if (boundAxes.size() != axes.size()) boundAxes.assign(axes.size(), 0.0f);
    if (boundButtons.size() != InputBindings::Buttons().size())
        boundButtons.assign(InputBindings::Buttons().size(), BoundButton{});
    for (std::size_t i = 0; i < axes.size(); ++i) boundAxes[i] = InputBindings::ReadAxis(axes[i], devices);

    auto buttons = InputBindings::Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        BoundButtonSources sources = InputBindings::ReadButton(buttons[i], devices);
        BoundButton& button = boundButtons[i];
        // A second key pressed while the first is held is no new press; letting go of one of two is no
        // release.
        button.down = sources.pressed && !button.held;
        button.up = sources.released && !sources.held;
        // Updated last, because the down test above needs the previous frame's held. If the
        // sources report pressed and released but not held, down and up are both true for this
        // frame.
        button.held = sources.held;
    }
}

// Checks both sizes because the table may have grown since the last UpdateBindings. An unknown
// name gives null, which the button getters treat as not pressed.
const InputSystem::BoundButton* InputSystem::FindBoundButton(std::string_view name) const {
    auto buttons = InputBindings::Buttons();
    for (std::size_t i = 0; i < buttons.size() && i < boundButtons.size(); ++i)
        if (buttons[i].name == name) return &boundButtons[i];
    return nullptr;
}

float InputSystem::GetDeviceAxis(std::string_view name) const {
    auto axes = InputBindings::Axes();
    for (std::size_t i = 0; i < axes.size() && i < boundAxes.size(); ++i)
        if (axes[i].name == name) return boundAxes[i];
    return 0;
}

float InputSystem::GetAxis(std::string_view name) const {
    return virtualInput.Axis(name) + GetDeviceAxis(name);
}

bool InputSystem::GetButton(std::string_view name) const {
    const BoundButton* device = FindBoundButton(name);
    return virtualInput.Button(name) || (device && device->held);
}

// Device and virtual edges are combined with a plain or, so a key press still counts as down while
// an on-screen control already holds the same button.
bool InputSystem::GetButtonDown(std::string_view name) const {
    const BoundButton* device = FindBoundButton(name);
    return virtualInput.ButtonDown(name) || (device && device->down);
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const BoundButton* device = FindBoundButton(name);
    return virtualInput.ButtonUp(name) || (device && device->up);
}

// The old recording is finished before the new one takes over. A recorder that isn't open is
// discarded, and recording stays off.
void InputSystem::StartRecording(std::unique_ptr<InputRecorder> newRecorder) {
    std::string error;
    if (!StopRecording(&error)) Log::Error(error);
    if (newRecorder && newRecorder->IsOpen()) recorder = std::move(newRecorder);
}

// The message is copied before the reset because Error() refers to a string inside the recorder.
// The recorder is dropped even when closing fails; with nothing to stop, the result is true.
bool InputSystem::StopRecording(std::string* error) {
    if (!recorder) return true;
    bool closed = recorder->Close();
    if (!closed && error) *error = recorder->Error();
    recorder.reset();
    return closed;
}

void InputSystem::StartReplay(std::unique_ptr<InputReplayer> newReplayer) {
    replayer = std::move(newReplayer);
    replayFrame = 0;
    queued = {};
    // Keys held in the live session must not leak into the recorded one.
    devices.Reset();
    virtualInput.ResetValues();
    // Recomputes the bound values at once, so getters called before the next BeginFrame don't
    // return the live session's.
    UpdateBindings();
}

// Only drops the replayer: device and virtual state stay as the replay left them, and live input
// is queued again from here on.
void InputSystem::StopReplay() {
    replayer.reset();
}

} // namespace platform
