/*
 * Maps dependency statuses to their names and back through one table, so both directions agree.
 */
#include "platform/services/DependencyStatus.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 5> names{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::NoPermission, "NoPermission"},
    {DependencyStatus::Failed, "Failed"},
}};

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (auto& [value, name] : names)
        if (value == status) return name;
    // Reached only by a value outside the table, such as one cast from an integer.
    return "Failed";
}

// The match is exact and case-sensitive: "Missing" parses, "missing" gives nullopt.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (auto& [value, name] : names)
        if (name == text) return value;
    return std::nullopt;
}

} // namespace platform
