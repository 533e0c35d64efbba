/*
 * Defines the single value type that carries a change from the keyboard, mouse, a finger or a
 * controller. Named factory functions build it through Make, which sets the type on a default
 * event and lets a callback fill in the fields that type uses. A reader has to look at the type
 * first, because the fields it does not use just hold their defaults.
 */
#pragma once

#include "platform/core/Vector.h"
#include "platform/input/InputCodes.h"

#include <cstdint>

namespace platform {

// Each value has one factory in InputEvent and one text form in InputRecordFormat.cpp, so a new
// value needs both, and a matching branch in the record parsers.
enum class InputEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    FingerDown,
    FingerMove,
    FingerUp,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxisMove,
};

// One change of a device, as the window layer reports it. Positions are window pixels from the top-left
// corner (mouse and fingers alike); controller axis values follow ControllerAxis (up and right positive).
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    Key key = Key::None;
    MouseButton mouseButton = MouseButton::Left;
    ControllerButton controllerButton = ControllerButton::None;
    ControllerAxis controllerAxis = ControllerAxis::LeftX;
    // Set by finger events only. The record parser accepts 0 as a finger id, so the type, not this
    // value, tells whether a finger is meant.
    std::int64_t fingerId = 0;
    int controllerId = 0;
    // Set by mouse and finger events; key and controller events leave the default.
    Vector2 position;
    // Set by ControllerAxisMoved only, and stored as given, without clamping to the axis range.
    float value = 0;

    // Compares the unused fields too. Events from the factories still compare as expected, because
    // those fields keep the same defaults.
    bool operator==(const InputEvent&) const = default;

    static InputEvent KeyPressed(Key key) {
        return Make(InputEventType::KeyDown, [&](auto& e) { e.key = key; });
    }
    static InputEvent KeyReleased(Key key) {
        return Make(InputEventType::KeyUp, [&](auto& e) { e.key = key; });
    }
    static InputEvent MousePressed(MouseButton button, Vector2 at) {
        return Make(InputEventType::MouseButtonDown, [&](auto& e) {
            e.mouseButton = button;
            e.position = at;
        });
    }
    static InputEvent MouseReleased(MouseButton button, Vector2 at) {
        return Make(InputEventType::MouseButtonUp, [&](auto& e) {
            e.mouseButton = button;
            e.position = at;
        });
    }
    static InputEvent MouseMoved(Vector2 to) {
        return Make(InputEventType::MouseMove, [&](auto& e) { e.position = to; });
    }
    static InputEvent FingerPressed(std::int64_t id, Vector2 at) {
        return Finger(InputEventType::FingerDown, id, at);
    }
    static InputEvent FingerMoved(std::int64_t id, Vector2 to) {
        return Finger(InputEventType::FingerMove, id, to);
    }
    static InputEvent FingerReleased(std::int64_t id, Vector2 at) {
        return Finger(InputEventType::FingerUp, id, at);
    }
    static InputEvent ControllerConnected(int id) {
        return Make(InputEventType::ControllerAdded, [&](auto& e) { e.controllerId = id; });
    }
    static InputEvent ControllerDisconnected(int id) {
        return Make(InputEventType::ControllerRemoved, [&](auto& e) { e.controllerId = id; });
    }
    static InputEvent ControllerPressed(int id, ControllerButton button) {
        return Make(InputEventType::ControllerButtonDown, [&](auto& e) {
            e.controllerId = id;
            e.controllerButton = button;
        });
    }
    static InputEvent ControllerReleased(int id, ControllerButton button) {
        return Make(InputEventType::ControllerButtonUp, [&](auto& e) {
            e.controllerId = id;
            e.controllerButton = button;
        });
    }
    static InputEvent ControllerAxisMoved(int id, ControllerAxis axis, float value) {
        return Make(InputEventType::ControllerAxisMove, [&](auto& e) {
            e.controllerId = id;
            e.controllerAxis = axis;
            e.value = value;
        });
    }

private:
    // The callback must take the event by reference; with a by-value parameter it would fill in a
    // copy and the fields would be lost.
    template <typename Fill> static InputEvent Make(InputEventType type, Fill fill) {
        InputEvent event;
        event.type = type;
        fill(event);
        return event;
    }
    // Shared by the three finger factories, which differ only in the type.
    static InputEvent Finger(InputEventType type, std::int64_t id, Vector2 at) {
        return Make(type, [&](auto& e) {
            e.fingerId = id;
            e.position = at;
        });
    }
};

} // namespace platform
