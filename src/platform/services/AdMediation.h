#pragma once

#include "platform/core/Object.h"
#include "platform/services/AdMediationConfig.h"
#include "platform/services/AdTypes.h"
#include "platform/services/ServiceEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace platform {

class RewardedVideoScreen;

// The ad mediation SDK of this platform, kept local: it initialises, loads rewarded videos and a
// start-up advert with a fill rate and a latency, and plays a "video" as a full-screen countdown whose
// end earns the reward. Results always arrive as events on the main thread between frames, never from
// inside the call that asked for them, as a device SDK delivers them.
//
// Behaviour comes from AdMediationConfig (settings, environment); a Script decides fills and display
// failures in place of the random draws, for tests.
class AdMediation {
public:
    struct Script {
        std::function<bool(const std::string& unit)> loadFills; // rewarded videos and start-up adverts
        std::function<bool(const std::string& unit)> displaySucceeds;
    };

    static AdMediation& Instance();

    void SetSdkKey(std::string key);
    // Reports OnSdkInitialized after the configured delay; a second call reports again.
    void InitializeSdk();
    bool IsInitialized() const { return initialized; }

    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    // A video that is not ready, or cannot play, reports a display failure.
    void ShowRewardedAd(const std::string& unit);
    // The start-up advert is only ever loaded: the game does not display it.
    void LoadAppOpenAd(const std::string& unit);
    bool IsAppOpenAdReady(const std::string& unit) const;

    ServiceEvent<> OnSdkInitialized;
    ServiceEvent<std::string, AdInfo> OnRewardedAdLoaded;
    ServiceEvent<std::string, AdError> OnRewardedAdLoadFailed;
    ServiceEvent<std::string, AdInfo> OnRewardedAdDisplayed;
    ServiceEvent<std::string, AdError, AdInfo> OnRewardedAdDisplayFailed;
    ServiceEvent<std::string, AdReward, AdInfo> OnRewardedAdReceivedReward;
    ServiceEvent<std::string, AdInfo> OnRewardedAdHidden;
    ServiceEvent<std::string, AdInfo> OnRewardedAdRevenuePaid;
    ServiceEvent<std::string, AdInfo> OnAppOpenLoaded;
    ServiceEvent<std::string, AdError> OnAppOpenLoadFailed;
    ServiceEvent<std::string, AdInfo> OnAppOpenRevenuePaid;

    // The video on screen.
    bool IsShowingVideo() const { return video.has_value(); }
    double VideoSecondsLeft() const { return video ? video->secondsLeft : 0; }
    RewardedVideoScreen* VideoScreen() const;
    // What the close button does: the video ends without a reward.
    void CloseVideo();

    const AdMediationConfig& Config() const { return config; }
    void Configure(const AdMediationConfig& value) { config = value; }
    void SetScript(Script value) { script = std::move(value); }

    // Moves the layer's clock by real seconds: due results are reported, the countdown runs. The
    // service dispatcher calls it every frame.
    void Advance(float realSeconds);

    // Back to a fresh start: not initialised, nothing loaded or pending, no handlers, no script, the
    // settings read again (tests).
    void Reset();

private:
    AdMediation();

    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    struct Video {
        std::string unit;
        AdInfo info;
        double secondsLeft;
        Ref<RewardedVideoScreen> screen;
    };

    void After(double seconds, std::function<void()> action);
    AdInfo InfoFor(const std::string& unit, const char* format) const;
    bool Draw(double chance);
    bool LoadFills(const std::string& unit, double chance);
    void FinishLoad(const std::string& unit, bool appOpen);
    void StartVideo(const std::string& unit);
    void EndVideo(bool rewarded);

    AdMediationConfig config;
    Script script;
    std::string sdkKey;
    bool initialized = false;
    bool initializing = false;
    std::set<std::string> loadingRewarded, readyRewarded, loadingAppOpen, readyAppOpen;
    std::vector<Pending> pending;
    std::uint64_t nextOrder = 0;
    double clock = 0;
    std::optional<Video> video;
    std::mt19937 random;
};

} // namespace platform
