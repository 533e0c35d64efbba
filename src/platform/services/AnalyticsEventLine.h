#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// One event as a line of the event file: {"name", "parameters" (in the order given), "time" (UTC,
// ISO 8601 with milliseconds)}, newline included.
std::string AnalyticsEventLine(std::string_view name, const nlohmann::ordered_json& parameters,
                               std::chrono::system_clock::time_point when);

} // namespace platform
