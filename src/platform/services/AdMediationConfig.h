#pragma once

#include <string>

namespace platform {

// How the local ad mediation layer behaves: the "ads" section of settings.json, each value overridable
// by its environment variable (LASTEVAC_ADS_FILL_RATE, ...). Times are real seconds, rates are
// chances 0..1.
struct AdMediationConfig {
    double initDelay = 0.5;   // from InitializeSdk to the initialised event
    double loadLatency = 1.0; // from a load request to its result
    double fillRate = 1.0;    // chance that a rewarded-video load is filled
    double appOpenFillRate = 1.0;
    double displayFailRate = 0; // chance that a loaded video fails to play
    double videoSeconds = 5;    // length of the countdown that earns the reward
    int rewardAmount = 100;
    std::string rewardLabel = "coins";
    double revenue = 0.01; // per impression
    std::string network = "Local";

    static AdMediationConfig FromSettings();
};

} // namespace platform
