#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The outcome of the analytics layer's dependency check.
enum class DependencyStatus {
    Available,
    Missing,      // a part the service needs is not there
    Disabled,     // turned off for this build
    NoPermission, // the event file cannot be written
    Failed,       // anything else
};

std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

} // namespace platform
