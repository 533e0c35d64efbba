/*
 * Turns an event into a single line of JSON by filling an ordered object and dumping it without
 * indentation, so line breaks inside strings come out escaped and the final newline is the only
 * real one.
 */
#include "platform/services/AnalyticsEventLine.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {

std::string IsoTime(std::chrono::system_clock::time_point when) {
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    // Whole seconds go through the calendar conversion and the remainder is printed separately:
    // 1500 ms gives second 1 and ".500Z".
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

} // namespace

std::string AnalyticsEventLine(std::string_view name, const nlohmann::ordered_json& parameters,
                               std::chrono::system_clock::time_point when) {
    nlohmann::ordered_json event;
    event["name"] = std::string(name);
    // Anything but an object, null included, is replaced by {}.
    event["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    event["time"] = IsoTime(when);
    // Names come from the game and reports from the network: bad UTF-8 must not lose the event.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace platform
