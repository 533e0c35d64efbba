#pragma once

#include <string>

namespace platform {

// What the ad mediation layer tells about one advert: the unit it was requested for, its format, the
// network that filled it and the revenue of its impression (in US dollars).
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat; // "REWARDED" or "APP_OPEN"
    std::string networkName;
    double revenue = 0;
};

enum class AdErrorCode {
    NoFill,         // no advert for the unit this time
    NotInitialized, // asked before the layer was initialised
    InvalidUnit,    // an empty unit identifier
    NotReady,       // show without a loaded advert
    AlreadyShowing, // show while another video is on screen
    DisplayFailed,  // the loaded advert could not be played
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

} // namespace platform
