/*
 * Translates input codes to their text names and back, using one constant table for each
 * enumeration. A code's numeric value is its index in the table, so naming is an array lookup and
 * parsing is a linear search that returns the index found. The recording format writes and reads
 * codes through these functions, so changing a spelling makes lines recorded with the old one fail
 * to parse.
 */
#include "platform/input/InputCodeNames.h"

#include <array>

namespace platform::InputCodeNames {
namespace {

// The rows must follow the order of Key exactly: Key::A has the value 1 and finds "A" at index 1.
// A row put in the wrong place still compiles and gives every code it shifts the wrong name.
constexpr std::array<std::string_view, KeyCount> KeyNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Digit0",
    "Digit1",      "Digit2",
    "Digit3",      "Digit4",
    "Digit5",      "Digit6",
    "Digit7",      "Digit8",
    "Digit9",      "F1",
    "F2",          "F3",
    "F4",          "F5",
    "F6",          "F7",
    "F8",          "F9",
    "F10",         "F11",
    "F12",         "Space",
    "Enter",       "Escape",
    "Tab",         "Backspace",
    "Delete",      "Insert",
    "Home",        "End",
    "PageUp",      "PageDown",
    "Left",        "Right",
    "Up",          "Down",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "Minus",       "Equals",
    "LeftBracket", "RightBracket",
    "Semicolon",   "Apostrophe",
    "Comma",       "Period",
    "Slash",       "Backslash",
    "Backquote",   "KeypadEnter",
    "KeypadPlus",  "KeypadMinus",
};

// There is no "None" row here because MouseButton has no such enumerator; index 0 is already Left.
constexpr std::array<std::string_view, MouseButtonCount> MouseButtonNames = {"Left", "Middle", "Right", "X1",
                                                                             "X2"};

constexpr std::array<std::string_view, ControllerButtonCount> ControllerButtonNames = {
    "None",
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
    "LeftTrigger",
    "RightTrigger",
    "RightStickLeft",
    "RightStickUp",
    "RightStickRight",
    "RightStickDown",
};

// Both trigger names also occur among the controller buttons. The tables are searched separately,
// so the parse function called decides which code the text means.
constexpr std::array<std::string_view, ControllerAxisCount> ControllerAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// A table shorter than its enumeration would leave codes without a name.
template <std::size_t N> constexpr bool AllNamed(const std::array<std::string_view, N>& names) {
    for (auto name : names)
        if (name.empty()) return false;
    return true;
}
// Since no entry is empty, parsing an empty name always ends in nullopt.
static_assert(AllNamed(KeyNames) && AllNamed(MouseButtonNames) && AllNamed(ControllerButtonNames) &&
              AllNamed(ControllerAxisNames));

template <typename Code, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Code code) {
    auto index = static_cast<std::size_t>(code);
    // A value cast from a number beyond the enumeration gives an empty name instead of reading
    // past the table.
    return index < N ? names[index] : std::string_view{};
}

// "None" is an ordinary row, so for keys and controller buttons it parses to the None code, not to
// nullopt. Callers that need a real key or button have to refuse it themselves.
template <typename Code, std::size_t N>
std::optional<Code> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Code>(i);
    return std::nullopt;
}

} // namespace

std::string_view Name(Key key) {
    return NameOf(KeyNames, key);
}
std::string_view Name(MouseButton button) {
    return NameOf(MouseButtonNames, button);
}
std::string_view Name(ControllerButton button) {
    return NameOf(ControllerButtonNames, button);
}
std::string_view Name(ControllerAxis axis) {
    return NameOf(ControllerAxisNames, axis);
}

std::optional<Key> ParseKey(std::string_view name) {
    return Parse<Key>(KeyNames, name);
}
std::optional<MouseButton> ParseMouseButton(std::string_view name) {
    return Parse<MouseButton>(MouseButtonNames, name);
}
std::optional<ControllerButton> ParseControllerButton(std::string_view name) {
    return Parse<ControllerButton>(ControllerButtonNames, name);
}
std::optional<ControllerAxis> ParseControllerAxis(std::string_view name) {
    return Parse<ControllerAxis>(ControllerAxisNames, name);
}

} // namespace platform::InputCodeNames
