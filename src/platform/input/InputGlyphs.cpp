/*
 * Builds the text that shows the player which keys and controller buttons are bound. Single codes
 * become short labels, binding rows join those labels, and ControlsText lays out the whole table
 * in aligned columns. The rows come from InputBindings as they stand at the call, so rebound keys
 * show up and no text is cached here.
 */
#include "platform/input/InputGlyphs.h"

#include "platform/input/InputCodeNames.h"

#include <algorithm>
#include <vector>

namespace platform::InputGlyphs {
namespace {

// Empty parts are skipped together with their separator, so a binding with only its second slot
// filled prints as "K" and not as " / K". The views only need to last for the call, because the
// result is a fresh string.
std::string Join(const std::vector<std::string_view>& parts, std::string_view between) {
    std::string joined;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += between;
        joined += part;
    }
    return joined;
}

} // namespace

// The returned view points at a literal or into the constant name table, so it stays valid for the
// whole run.
std::string_view Of(Key key) {
    switch (key) {
    case Key::None:
        return {};
    case Key::Escape:
        return "Esc";
    case Key::Left:
        return "←";
    case Key::Right:
        return "→";
    case Key::Up:
        return "↑";
    case Key::Down:
        return "↓";
    case Key::LeftShift:
        return "Left Shift";
    case Key::RightShift:
        return "Right Shift";
    case Key::LeftControl:
        return "Left Ctrl";
    case Key::RightControl:
        return "Right Ctrl";
    case Key::LeftAlt:
        return "Left Alt";
    case Key::RightAlt:
        return "Right Alt";
    case Key::PageUp:
        return "Page Up";
    case Key::PageDown:
        return "Page Down";
    case Key::Minus:
        return "-";
    case Key::Equals:
        return "=";
    case Key::LeftBracket:
        return "[";
    case Key::RightBracket:
        return "]";
    case Key::Semicolon:
        return ";";
    case Key::Apostrophe:
        return "'";
    case Key::Comma:
        return ",";
    case Key::Period:
        return ".";
    case Key::Slash:
        return "/";
    case Key::Backslash:
        return "\\";
    case Key::Backquote:
        return "`";
    case Key::KeypadEnter:
        return "Keypad Enter";
    case Key::KeypadPlus:
        return "Keypad +";
    case Key::KeypadMinus:
        return "Keypad -";
    default:
        break;
    }
    std::string_view name = InputCodeNames::Name(key);
    // Digit keys lose the five letters of their prefix: "Digit7" prints as "7". Letters, function
    // keys and names such as "Space" pass through unchanged.
    if (name.starts_with("Digit")) name.remove_prefix(5);
    return name;
}

std::string_view Of(ControllerButton button) {
    switch (button) {
    case ControllerButton::None:
        return {};
    case ControllerButton::LeftStick:
        return "L3";
    case ControllerButton::RightStick:
        return "R3";
    case ControllerButton::LeftShoulder:
        return "LB";
    case ControllerButton::RightShoulder:
        return "RB";
    case ControllerButton::LeftTrigger:
        return "LT";
    case ControllerButton::RightTrigger:
        return "RT";
    case ControllerButton::DpadUp:
        return "D-pad ↑";
    case ControllerButton::DpadDown:
        return "D-pad ↓";
    case ControllerButton::DpadLeft:
        return "D-pad ←";
    case ControllerButton::DpadRight:
        return "D-pad →";
    case ControllerButton::RightStickLeft:
        return "R-stick ←";
    case ControllerButton::RightStickUp:
        return "R-stick ↑";
    case ControllerButton::RightStickRight:
        return "R-stick →";
    case ControllerButton::RightStickDown:
        return "R-stick ↓";
    // The face buttons and Back, Guide and Start already have printable names.
    default:
        return InputCodeNames::Name(button);
    }
}

std::string KeysOf(const ButtonBinding& binding) {
    return Join({Of(binding.keys[0]), Of(binding.keys[1])}, " / ");
}

std::string PadOf(const ButtonBinding& binding) {
    return Join({Of(binding.pad[0]), Of(binding.pad[1])}, " / ");
}

// Keys are paired by slot, not by direction: the first negative and positive keys form one group
// and the second ones another, as in "A D / ← →". An unbound second pair leaves an empty string,
// which the outer Join drops.
std::string KeysOf(const AxisBinding& binding) {
    const std::string first = Join({Of(binding.negativeKeys[0]), Of(binding.positiveKeys[0])}, " ");
    const std::string second = Join({Of(binding.negativeKeys[1]), Of(binding.positiveKeys[1])}, " ");
    return Join({first, second}, " / ");
}

std::string PadOf(const AxisBinding& binding) {
    // The stick is always named, since a binding always carries one; the d-pad part is added when
    // either pad direction is bound, giving "L-stick / D-pad".
    const bool left = binding.stick == ControllerAxis::LeftX || binding.stick == ControllerAxis::LeftY;
    const bool dpad =
        binding.negativePad != ControllerButton::None || binding.positivePad != ControllerButton::None;
    return Join({left ? "L-stick" : "R-stick", dpad ? "D-pad" : ""}, " / ");
}

std::string ControlsText() {
    struct Line {
        std::string label, keys, pad;
    };
    // The heading is an ordinary line, so it takes part in the width calculation and a column is
    // never narrower than its title.
    std::vector<Line> lines{{"Action", "Keys", "Controller"}};
    for (const AxisBinding& axis : InputBindings::Axes())
        lines.push_back({std::string(axis.label), KeysOf(axis), PadOf(axis)});
    for (const ButtonBinding& button : InputBindings::Buttons())
        lines.push_back({std::string(button.label), KeysOf(button), PadOf(button)});
    // Columns counted in characters: an arrow is three bytes of UTF-8 and one column.
    const auto width = [](const std::string& text) {
        std::size_t columns = 0;
        // UTF-8 continuation bytes have the top bits 10 and are not counted, so "← →" is 7 bytes
        // but 3 columns.
        for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
        return columns;
    };
    std::size_t labelWidth = 0, keysWidth = 0;
    for (const Line& line : lines) {
        labelWidth = std::max(labelWidth, width(line.label));
        keysWidth = std::max(keysWidth, width(line.keys));
    }
    std::string text;
    for (const Line& line : lines) {
        // The widths are the maximum over these same lines, so the subtraction cannot go below
        // zero. The extra 2 keeps a gap after the longest entry; the last column gets no padding.
        text += "  " + line.label + std::string(labelWidth - width(line.label) + 2, ' ');
        text += line.keys + std::string(keysWidth - width(line.keys) + 2, ' ') + line.pad + "\n";
    }
    return text;
}

} // namespace platform::InputGlyphs
