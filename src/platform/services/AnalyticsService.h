#pragma once

#include "platform/services/AnalyticsParameter.h"
#include "platform/services/DependencyCheck.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// The analytics SDK of this platform, kept local: events are appended, one JSON object a line
// ({"name", "parameters", "time"}), to <data>/analytics.jsonl.
//
// Nothing is written before a dependency check has found the service available. The check runs on a
// worker thread: it makes sure the event file can be written, unless the "analytics.dependencyStatus"
// setting (LASTEVAC_ANALYTICS_DEPENDENCY_STATUS) names a failure to report instead, and takes
// "analytics.checkSeconds" to do so.
class AnalyticsService {
public:
    static DependencyCheck CheckAndFixDependenciesAsync();
    static bool IsAvailable();

    // The application instance behind the static calls.
    static AnalyticsService& DefaultInstance();
    std::filesystem::path EventFile() const;

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t parameterValue);
    static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    // Blocks until every check under way is over; their continuations still wait for the main thread.
    static void WaitForChecks();
    // Waits for running checks and forgets availability and their undelivered continuations (tests).
    static void Reset();

private:
    AnalyticsService() = default;
};

} // namespace platform
