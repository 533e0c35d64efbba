/*
 * Checks the analytics dependencies in Awake and raises the shared flag initialized once they are
 * available. The LogEvent overloads forward to the service without reading that flag, so a caller
 * whose events must wait for readiness has to test it first.
 */
#include "services/FirebaseManager.h"

#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/services/AnalyticsService.h"

namespace Tavin {

REGISTER_COMPONENT(FirebaseManager);

void FirebaseManager::Awake() {
    using platform::AnalyticsService;
    using platform::DependencyStatus;
    // The continuation touches no member: the component may be gone by the time the check ends.
    AnalyticsService::CheckAndFixDependenciesAsync().ContinueWithOnMainThread([](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            // The flag is left alone on failure, so code that waits for it keeps holding its
            // events.
            platform::Log::Error("Could not resolve all Firebase dependencies: " +
                                 std::string(platform::DependencyStatusName(status)));
            return;
        }
        AnalyticsService::DefaultInstance();
        // Raised after the DefaultInstance call, so whoever reads true knows that this call has
        // already been made.
        initialized = true;
    });
}

void FirebaseManager::LogEvent(const std::string& message) {
    platform::AnalyticsService::LogEvent(message);
}

void FirebaseManager::LogEvent(const std::string& message,
                               const std::vector<platform::AnalyticsParameter>& parameters) {
    platform::AnalyticsService::LogEvent(message, parameters);
}

void FirebaseManager::LogEvent(const std::string& message, const std::string& parameterName,
                               int parameterValue) {
    platform::AnalyticsService::LogEvent(message, parameterName, parameterValue);
}

} // namespace Tavin
