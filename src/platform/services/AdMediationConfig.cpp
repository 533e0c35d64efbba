/*
 * Starts from the defaults in AdMediationConfig and replaces them field by field with what
 * ServiceSettings returns, passing the default as the fallback for its key. Numbers are brought
 * into range on the way, while the two strings are taken as they come.
 */
#include "platform/services/AdMediationConfig.h"

#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A negative setting becomes 0, while NaN or infinity gives the fallback.
double NonNegative(const char* key, double fallback) {
    double value = ServiceSettings::GetNumber(key, fallback);
    return std::isfinite(value) ? std::max(0.0, value) : fallback;
}

double Chance(const char* key, double fallback) {
    double value = ServiceSettings::GetNumber(key, fallback);
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : fallback;
}

} // namespace

AdMediationConfig AdMediationConfig::FromSettings() {
    AdMediationConfig config;
    config.initDelay = NonNegative("ads.initDelay", config.initDelay);
    config.loadLatency = NonNegative("ads.loadLatency", config.loadLatency);
    config.fillRate = Chance("ads.fillRate", config.fillRate);
    config.appOpenFillRate = Chance("ads.appOpenFillRate", config.appOpenFillRate);
    config.displayFailRate = Chance("ads.displayFailRate", config.displayFailRate);
    config.videoSeconds = NonNegative("ads.videoSeconds", config.videoSeconds);
    double amount = ServiceSettings::GetNumber("ads.rewardAmount", config.rewardAmount);
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined. The fraction is cut off, so 99.9 gives 99.
    if (std::isfinite(amount)) config.rewardAmount = static_cast<int>(std::clamp(amount, 0.0, 1e9));
    config.rewardLabel = ServiceSettings::GetString("ads.rewardLabel", config.rewardLabel);
    config.revenue = NonNegative("ads.revenue", config.revenue);
    config.network = ServiceSettings::GetString("ads.network", config.network);
    return config;
}

} // namespace platform
