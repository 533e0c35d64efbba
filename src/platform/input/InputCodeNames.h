#pragma once

#include "platform/input/InputCodes.h"

#include <optional>
#include <string_view>

namespace platform::InputCodeNames {

// The enumerator's own name ("LeftControl"); recordings and development tools spell codes this way.
std::string_view Name(Key key);
std::string_view Name(MouseButton button);
std::string_view Name(ControllerButton button);
std::string_view Name(ControllerAxis axis);

std::optional<Key> ParseKey(std::string_view name);
std::optional<MouseButton> ParseMouseButton(std::string_view name);
std::optional<ControllerButton> ParseControllerButton(std::string_view name);
std::optional<ControllerAxis> ParseControllerAxis(std::string_view name);

} // namespace platform::InputCodeNames
