/*
 * Looks control names up in the current binding table and turns them into display text. Expand
 * resolves each placeholder through Of, while Rows walks the whole table, axes before buttons.
 * Nothing is cached, so each call reflects the bindings at that moment.
 */
#include "ui/ControlGlyphs.h"

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputGlyphs.h"
#include "platform/input/InputSystem.h"

namespace ControlGlyphs {

platform::InputDevice InUse() {
    return platform::Input::System().Devices().LastDevice();
}

std::string Of(std::string_view name, platform::InputDevice device) {
    const bool pad = device == platform::InputDevice::Controller;
    // Axes are searched first, so an axis wins over a button of the same name.
    for (const auto& axis : platform::InputBindings::Axes())
        if (axis.name == name)
            return pad ? platform::InputGlyphs::PadOf(axis) : platform::InputGlyphs::KeysOf(axis);
    if (const auto* button = platform::InputBindings::FindButton(name))
        return pad ? platform::InputGlyphs::PadOf(*button) : platform::InputGlyphs::KeysOf(*button);
    return {};
}

std::string Expand(std::string_view text, platform::InputDevice device) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // Passes npos on when there is no opening brace, so one test ends the loop for both a
        // missing and an unclosed brace. The remaining text is then appended as it stands.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::string glyphs = Of(name, device);
        out += glyphs.empty() ? std::string(text.substr(open, close - open + 1)) : glyphs;
        // In "Hold {Shoot} to fire" the braces are at 5 and 11, so the search resumes at 12.
        // Replaced text is not scanned again.
        at = close + 1;
    }
    out += text.substr(at);
    return out;
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const auto& axis : platform::InputBindings::Axes())
        rows.push_back({std::string(axis.label), platform::InputGlyphs::KeysOf(axis),
                        platform::InputGlyphs::PadOf(axis)});
    for (const auto& button : platform::InputBindings::Buttons())
        rows.push_back({std::string(button.label), platform::InputGlyphs::KeysOf(button),
                        platform::InputGlyphs::PadOf(button)});
    return rows;
}

} // namespace ControlGlyphs
