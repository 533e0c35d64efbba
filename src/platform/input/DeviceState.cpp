/*
 * Turns a stream of input events into per-frame state for keys, mouse buttons, pointers and
 * controllers. Each frame starts with BeginFrame, which clears the edges of the frame before, and
 * Apply then feeds in the events in the order they happened. The left mouse button and fingers
 * share one pointer list, so both go through the same down, move and up steps. Trigger and right
 * stick movement is also turned into button presses, which share the edges of real controller
 * buttons.
 */
#include "platform/input/DeviceState.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A stick or trigger pushed this far is deliberate: it picks the playing controller and pulls a trigger.
constexpr float DeliberateAxis = 0.5f;

// The codes index fixed-size arrays, so a code equal to the count is already one past the end.
template <typename Code> bool InRange(Code code, int count) {
    return static_cast<int>(code) < count;
}

} // namespace

void DeviceState::BeginFrame() {
    for (auto& key : keys) key.down = key.up = false;
    for (auto& button : mouseButtons) button.down = button.up = false;
    for (auto& edge : controllerEdges) edge.down = edge.up = false;
    controllerAdded = controllerRemoved = playingControllerRemoved = false;

    // Pointers already Up are dropped before pending lifts are applied; the other way round, a
    // quick tap would vanish without its Up ever being seen. Such a tap reads Down in its first
    // frame and Up in the second, and is gone in the third.
    std::erase_if(pointers, [](const Pointer& p) { return p.phase == PointerPhase::Up; });
    for (auto& pointer : pointers)
        if (pointer.phase == PointerPhase::Down) pointer.phase = PointerPhase::Held;
    for (auto id : liftPending)
        if (Pointer* pointer = FindPointer(id)) pointer->phase = PointerPhase::Up;
    liftPending.clear();
}

// Nothing is reported as released: held states and edges simply vanish, and the last device goes
// back to Touch.
void DeviceState::Reset() {
    *this = DeviceState{};
}

void DeviceState::Apply(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        if (InRange(event.key, KeyCount) && event.key != Key::None) {
            keys[Index(event.key)].Set(event.type == InputEventType::KeyDown);
            if (event.type == InputEventType::KeyDown) lastDevice = InputDevice::Keyboard;
        }
        break;
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp: {
        if (!InRange(event.mouseButton, MouseButtonCount)) break;
        bool press = event.type == InputEventType::MouseButtonDown;
        mousePosition = event.position;
        // Set returns false when the button is already in that state, so a repeated press does not
        // start the pointer again.
        if (!mouseButtons[Index(event.mouseButton)].Set(press)) break;
        if (event.mouseButton == MouseButton::Left)
            press ? PointerDown(MousePointerId, event.position) : PointerUp(MousePointerId, event.position);
        if (press) lastDevice = InputDevice::Touch;
        break;
    }
    case InputEventType::MouseMove:
        mousePosition = event.position;
        PointerMove(MousePointerId, event.position);
        break;
    case InputEventType::FingerDown:
        PointerDown(event.fingerId, event.position);
        lastDevice = InputDevice::Touch;
        break;
    case InputEventType::FingerMove:
        PointerMove(event.fingerId, event.position);
        break;
    case InputEventType::FingerUp:
        PointerUp(event.fingerId, event.position);
        break;
    case InputEventType::ControllerAdded:
        // A pad that an earlier button or axis event has already put in the list does not count as
        // added here.
        if (std::none_of(controllers.begin(), controllers.end(),
                         [&](const Controller& c) { return c.id == event.controllerId; })) {
            FindOrAddController(event.controllerId);
            controllerAdded = true;
        }
        break;
    case InputEventType::ControllerRemoved:
        RemoveController(event.controllerId);
        break;
    case InputEventType::ControllerButtonDown:
    case InputEventType::ControllerButtonUp:
        if (InRange(event.controllerButton, ControllerButtonCount) &&
            event.controllerButton != ControllerButton::None)
            SetControllerButton(FindOrAddController(event.controllerId), event.controllerButton,
                                event.type == InputEventType::ControllerButtonDown);
        break;
    case InputEventType::ControllerAxisMove:
        if (InRange(event.controllerAxis, ControllerAxisCount))
            SetControllerAxis(FindOrAddController(event.controllerId), event.controllerAxis, event.value);
        break;
    }
}

bool DeviceState::ControllerButtonHeld(ControllerButton button) const {
    return std::any_of(controllers.begin(), controllers.end(),
                       [&](const Controller& c) { return c.held[Index(button)]; });
}

float DeviceState::ControllerAxisValue(ControllerAxis axis) const {
    float value = 0;
    for (const auto& controller : controllers) {
        float v = controller.axes[Index(axis)];
        // Comparing magnitudes keeps the sign: with pads at 0.3 and -0.8 the result is -0.8. On a
        // tie the pad earlier in the list wins.
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

// The reference points into the vector, so it holds only until a controller is added or removed.
DeviceState::Controller& DeviceState::FindOrAddController(int id) {
    // Events of a pad we were never told about (it was plugged in before we listened) still count.
    for (auto& controller : controllers)
        if (controller.id == id) return controller;
    controllers.push_back(Controller{.id = id});
    return controllers.back();
}

void DeviceState::RemoveController(int id) {
    auto it =
        std::find_if(controllers.begin(), controllers.end(), [&](const Controller& c) { return c.id == id; });
    if (it == controllers.end()) return;
    // Whatever it held is let go, so a held "Shoot" does not stay stuck after the unplug.
    for (int b = 0; b < ControllerButtonCount; ++b)
        if (it->held[static_cast<std::size_t>(b)]) controllerEdges[static_cast<std::size_t>(b)].up = true;
    controllers.erase(it);
    controllerRemoved = true;
    if (playingController == id) {
        playingController = -1;
        playingControllerRemoved = true;
    }
}

// Held state is kept per pad while the edges are shared by all pads. The early return lets axis
// events call this on every move: a trigger going 0.6, 0.7, 0.4 gives one down, nothing, then one
// up.
void DeviceState::SetControllerButton(Controller& controller, ControllerButton button, bool press) {
    bool& held = controller.held[Index(button)];
    if (held == press) return;
    held = press;
    (press ? controllerEdges[Index(button)].down : controllerEdges[Index(button)].up) = true;
    if (press) {
        playingController = controller.id;
        lastDevice = InputDevice::Controller;
    }
}

void DeviceState::SetControllerAxis(Controller& controller, ControllerAxis axis, float value) {
    // NaN would pass through clamp unchanged and then stay as the axis value.
    if (!std::isfinite(value)) return;
    bool trigger = axis == ControllerAxis::LeftTrigger || axis == ControllerAxis::RightTrigger;
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    controller.axes[Index(axis)] = value;
    if (std::fabs(value) > DeliberateAxis) {
        playingController = controller.id;
        lastDevice = InputDevice::Controller;
    }
    if (trigger) {
        auto button = axis == ControllerAxis::LeftTrigger ? ControllerButton::LeftTrigger
                                                          : ControllerButton::RightTrigger;
        SetControllerButton(controller, button, value > DeliberateAxis);
    }
    if (axis == ControllerAxis::RightX) {
        // Both directions are updated on every move, so a jump from -0.8 to 0.8 releases left and
        // presses right in the same event.
        SetControllerButton(controller, ControllerButton::RightStickLeft, value < -DeliberateAxis);
        SetControllerButton(controller, ControllerButton::RightStickRight, value > DeliberateAxis);
    }
    if (axis == ControllerAxis::RightY) {
        SetControllerButton(controller, ControllerButton::RightStickDown, value < -DeliberateAxis);
        SetControllerButton(controller, ControllerButton::RightStickUp, value > DeliberateAxis);
    }
}

Pointer* DeviceState::FindPointer(std::int64_t id) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == id; });
    return it != pointers.end() ? &*it : nullptr;
}

void DeviceState::PointerDown(std::int64_t id, Vector2 at) {
    // For down, up, down within one frame, the pending lift belongs to the first touch; left in
    // place, it would end the new one at the next BeginFrame.
    std::erase(liftPending, id);
    if (Pointer* pointer = FindPointer(id)) {
        // A second touch-down without a lift in between: the old contact is over, this is a new one.
        pointer->position = at;
        pointer->phase = PointerPhase::Down;
        return;
    }
    pointers.push_back({id, at, PointerPhase::Down});
}

void DeviceState::PointerMove(std::int64_t id, Vector2 to) {
    // Mouse moves with no left press find no pointer and change only the mouse position. A lifted
    // pointer stays where it was released.
    if (Pointer* pointer = FindPointer(id); pointer && pointer->phase != PointerPhase::Up)
        pointer->position = to;
}

void DeviceState::PointerUp(std::int64_t id, Vector2 at) {
    Pointer* pointer = FindPointer(id);
    if (!pointer || pointer->phase == PointerPhase::Up) return;
    pointer->position = at;
    // A contact that began this very frame is reported as down first, so a quick tap still clicks.
    if (pointer->phase == PointerPhase::Down) {
        // The pointer still reads Down after its lift, so a second lift in the same frame gets
        // here too and must not be queued twice.
        if (std::find(liftPending.begin(), liftPending.end(), id) == liftPending.end())
            liftPending.push_back(id);
        return;
    }
    pointer->phase = PointerPhase::Up;
}

} // namespace platform
