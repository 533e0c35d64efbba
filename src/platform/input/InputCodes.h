#pragma once

#include <cstdint>

namespace platform {

// Physical keys, named after their place on a US keyboard (W is the key above S on any layout), so the
// movement keys sit under the same fingers everywhere.
enum class Key : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Apostrophe,
    Comma,
    Period,
    Slash,
    Backslash,
    Backquote,
    KeypadEnter,
    KeypadPlus,
    KeypadMinus,
};
inline constexpr int KeyCount = static_cast<int>(Key::KeypadMinus) + 1;

enum class MouseButton : std::uint8_t { Left, Middle, Right, X1, X2 };
inline constexpr int MouseButtonCount = static_cast<int>(MouseButton::X2) + 1;

// LeftTrigger and RightTrigger are not buttons of the pad: they read as held while their trigger is
// pulled past half way, so a trigger can be bound like any button. The RightStick directions read as held
// while the right stick is pushed past half way that way.
enum class ControllerButton : std::uint8_t {
    None,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    RightStickLeft,
    RightStickUp,
    RightStickRight,
    RightStickDown,
};
inline constexpr int ControllerButtonCount = static_cast<int>(ControllerButton::RightStickDown) + 1;

// The kinds of device a player plays with; the mouse counts as touch.
enum class InputDevice : std::uint8_t { Touch, Keyboard, Controller };

// Sticks run -1..1 with right and up positive; triggers run 0..1.
enum class ControllerAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int ControllerAxisCount = static_cast<int>(ControllerAxis::RightTrigger) + 1;

} // namespace platform
