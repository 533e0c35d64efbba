#pragma once

#include <string>
#include <variant>

namespace platform {

// One named value of an analytics event: a string or a 64-bit floating-point number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    AnalyticsParameter(std::string parameterName, std::string text)
        : name(std::move(parameterName)), value(std::move(text)) {}
    AnalyticsParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text ? text : "")) {}
    AnalyticsParameter(std::string parameterName, double number)
        : name(std::move(parameterName)), value(number) {}

    bool operator==(const AnalyticsParameter&) const = default;
};

} // namespace platform
