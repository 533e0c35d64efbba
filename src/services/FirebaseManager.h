#pragma once

#include "platform/core/Component.h"
#include "platform/services/AnalyticsParameter.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavin {

// Brings the analytics service up when created and publishes whether it is ready. The advert
// component holds its revenue events until then.
class FirebaseManager : public platform::Component {
public:
    // True once the dependency check has succeeded; never set back for the rest of the run.
    static inline bool initialized = false;

    // Straight to the service, ready or not.
    static void LogEvent(const std::string& message);
    static void LogEvent(const std::string& message,
                         const std::vector<platform::AnalyticsParameter>& parameters);
    static void LogEvent(const std::string& message, const std::string& parameterName, int parameterValue);

    void Awake() override;
    std::string_view TypeName() const override;
};

} // namespace Tavin
