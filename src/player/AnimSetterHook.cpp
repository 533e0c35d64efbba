/*
 * Turns an event name into a typed setter record. Parse picks the kind by the first part and the
 * exact number of parts, reads the argument into flag or number, and stores the parameter name
 * last.
 */
#include "player/AnimSetterHook.h"

#include "platform/core/FloatText.h"

#include <vector>

namespace {

// The parts are views into the caller's text and must not outlive it. Empty stretches count as
// parts: "a::b" gives "a", "" and "b", and an empty text gives one empty part, so front() can be
// used without a check.
std::vector<std::string_view> SplitArguments(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto colon = text.find(':');
        parts.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos) return parts;
        text.remove_prefix(colon + 1);
    }
}

std::optional<float> ReadNumber(std::string_view text) {
    float value = 0;
    if (!platform::FloatText::Parse(text, value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<AnimSetterHook> AnimSetterHook::Parse(std::string_view hookName) {
    const auto parts = SplitArguments(hookName);
    const std::string_view setter = parts.front();
    AnimSetterHook hook;
    if (setter == "AnimSetTrigger" && parts.size() == 2 && !parts[1].empty()) {
        hook.kind = Kind::Trigger;
    } else if (setter == "AnimSetBool" && parts.size() == 3 && !parts[1].empty() &&
               (parts[2] == "true" || parts[2] == "false")) {
        hook.kind = Kind::Bool;
        hook.flag = parts[2] == "true";
    } else if (setter == "AnimSetFloat" && parts.size() == 3 && !parts[1].empty()) {
        auto number = ReadNumber(parts[2]);
        if (!number) return std::nullopt;
        hook.kind = Kind::Float;
        hook.number = *number;
    } else if (setter == "AnimSetSpeed" && parts.size() == 2) {
        auto number = ReadNumber(parts[1]);
        if (!number) return std::nullopt;
        hook.kind = Kind::Speed;
        hook.number = *number;
        // Returns early because parts[1] is the number here, not a parameter name.
        return hook;
    } else {
        return std::nullopt;
    }
    hook.parameter = std::string(parts[1]);
    return hook;
}
