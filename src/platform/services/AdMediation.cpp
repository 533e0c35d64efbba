/*
 * Simulates an ad mediation SDK on a clock of its own. Load and show requests queue their results
 * as timed actions, and Advance, called through the service dispatcher's ticker, runs them and
 * counts down the open video. A unit goes from loading to ready, and showing a rewarded one uses
 * it up. Loads are refused until initialisation has finished. Whether a load fills or a video
 * plays is decided by the script's hooks if set, otherwise by a seeded random draw.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Log.h"
#include "platform/services/RewardedVideoScreen.h"
#include "platform/services/ServiceDispatcher.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

constexpr const char* rewardedFormat = "REWARDED";
constexpr const char* appOpenFormat = "APP_OPEN";
// The draws are the layer's own: they must not move the game's random numbers, and a run repeats.
constexpr std::uint32_t drawSeed = 0x5eed0adu;
// Frames step in float seconds; a result due "now" must not wait a frame for a rounding error.
constexpr double clockSlack = 1e-6;

// Checks the shape only: exactly 86 letters, digits, dashes or underscores. The unsigned char
// matters because isalnum is undefined for negative values.
bool WellFormedKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

} // namespace

AdMediation& AdMediation::Instance() {
    static AdMediation instance;
    return instance;
}

// The ticker is added once, here; Reset leaves it in place and only clears the state it works on.
AdMediation::AdMediation() : config(AdMediationConfig::FromSettings()), random(drawSeed) {
    ServiceDispatcher::AddTicker([this](float seconds) { Advance(seconds); });
}

void AdMediation::Reset() {
    if (video)
        if (auto* screen = video->screen.Get()) screen->Dismiss();
    video.reset();
    config = AdMediationConfig::FromSettings();
    script = {};
    sdkKey.clear();
    initialized = initializing = false;
    loadingRewarded.clear();
    readyRewarded.clear();
    loadingAppOpen.clear();
    readyAppOpen.clear();
    // Due times are absolute, so the queue has to go together with the clock: an action due at 100
    // would wait 100 seconds after a restart from 0.
    pending.clear();
    clock = 0;
    random.seed(drawSeed);
    OnSdkInitialized.Clear();
    OnRewardedAdLoaded.Clear();
    OnRewardedAdLoadFailed.Clear();
    OnRewardedAdDisplayed.Clear();
    OnRewardedAdDisplayFailed.Clear();
    OnRewardedAdReceivedReward.Clear();
    OnRewardedAdHidden.Clear();
    OnRewardedAdRevenuePaid.Clear();
    OnAppOpenLoaded.Clear();
    OnAppOpenLoadFailed.Clear();
    OnAppOpenRevenuePaid.Clear();
}

void AdMediation::SetSdkKey(std::string key) {
    sdkKey = std::move(key);
}

// A malformed key is only logged and initialisation goes on. A call during initialisation adds
// nothing, as the event already queued answers it; a call after it gets an event of its own.
void AdMediation::InitializeSdk() {
    ServiceDispatcher::EnsureRunning();
    // The key itself never goes to the log.
    if (!WellFormedKey(sdkKey)) Log::Warning("ad mediation: the SDK key is missing or malformed");
    if (initialized) {
        After(0, [this] { OnSdkInitialized.Invoke(); });
        return;
    }
    if (initializing) return;
    initializing = true;
    After(config.initDelay, [this] {
        initializing = false;
        initialized = true;
        OnSdkInitialized.Invoke();
    });
}

void AdMediation::LoadRewardedAd(const std::string& unit) {
    ServiceDispatcher::EnsureRunning();
    // An empty unit is reported as such even before initialisation. The failure is queued, so the
    // handler does not run inside the caller's request.
    if (unit.empty() || !initialized) {
        AdError error = unit.empty() ? AdError{AdErrorCode::InvalidUnit, "no ad unit"}
                                     : AdError{AdErrorCode::NotInitialized, "not initialised"};
        After(0, [this, unit, error] { OnRewardedAdLoadFailed.Invoke(unit, error); });
        return;
    }
    if (readyRewarded.contains(unit)) {
        // Already loaded: the asker still hears about it.
        After(0, [this, unit] { OnRewardedAdLoaded.Invoke(unit, InfoFor(unit, rewardedFormat)); });
        return;
    }
    if (!loadingRewarded.insert(unit).second) return; // the load under way answers this request too
    After(config.loadLatency, [this, unit] { FinishLoad(unit, false); });
}

bool AdMediation::IsRewardedAdReady(const std::string& unit) const {
    return readyRewarded.contains(unit);
}

void AdMediation::ShowRewardedAd(const std::string& unit) {
    ServiceDispatcher::EnsureRunning();
    // The lambda holds unit by reference because it is used only during this call, but the queued
    // action copies it, since it runs after the call has returned.
    auto fail = [this, &unit](AdErrorCode code, const char* message) {
        After(0, [this, unit, error = AdError{code, message}] {
            OnRewardedAdDisplayFailed.Invoke(unit, error, InfoFor(unit, rewardedFormat));
        });
    };
    if (video) return fail(AdErrorCode::AlreadyShowing, "another video is showing");
    // Erasing both tests for and consumes the loaded video, so a display failure below also needs
    // a new load. The check for a running video comes first, so a refusal there keeps the loaded
    // one.
    if (readyRewarded.erase(unit) == 0) return fail(AdErrorCode::NotReady, "no video loaded");
    // A script hook replaces the draw entirely, so the random sequence does not advance when one
    // is set.
    bool plays = script.displaySucceeds ? script.displaySucceeds(unit) : !Draw(config.displayFailRate);
    if (!plays) return fail(AdErrorCode::DisplayFailed, "the video could not be played");
    StartVideo(unit);
}

// Follows the same steps as LoadRewardedAd with separate sets and events, so one unit name can be
// loading in both formats at once.
void AdMediation::LoadAppOpenAd(const std::string& unit) {
    ServiceDispatcher::EnsureRunning();
    if (unit.empty() || !initialized) {
        AdError error = unit.empty() ? AdError{AdErrorCode::InvalidUnit, "no ad unit"}
                                     : AdError{AdErrorCode::NotInitialized, "not initialised"};
        After(0, [this, unit, error] { OnAppOpenLoadFailed.Invoke(unit, error); });
        return;
    }
    if (readyAppOpen.contains(unit)) {
        After(0, [this, unit] { OnAppOpenLoaded.Invoke(unit, InfoFor(unit, appOpenFormat)); });
        return;
    }
    if (!loadingAppOpen.insert(unit).second) return;
    After(config.loadLatency, [this, unit] { FinishLoad(unit, true); });
}

bool AdMediation::IsAppOpenAdReady(const std::string& unit) const {
    return readyAppOpen.contains(unit);
}

RewardedVideoScreen* AdMediation::VideoScreen() const {
    return video ? video->screen.Get() : nullptr;
}

// Closing before the countdown ends gives no reward; without a video this does nothing.
void AdMediation::CloseVideo() {
    if (video) EndVideo(false);
}

void AdMediation::Advance(float realSeconds) {
    clock += std::max(0.0f, realSeconds);
    // Only what is due now: results that a handler asks for in turn wait for the next frame, so a
    // handler that reloads on every failure cannot spin here.
    std::vector<Pending> due;
    // Later items move to the front and keep their order; at clock 1.0, items due at 0.9 and 1.0
    // are taken and one due at 1.5 stays. The due ones leave the queue before any runs, because an
    // action may call After and reallocate it.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [this](const Pending& p) { return p.due > clock + clockSlack; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
    pending.erase(split, pending.end());
    // Items due at the same time run in the order they were queued.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& item : due) item.action();

    // Tested only after the actions, since one of them may have started or closed a video.
    if (!video) return;
    video->secondsLeft -= realSeconds;
    if (video->secondsLeft <= clockSlack) return EndVideo(true);
    if (auto* screen = video->screen.Get()) screen->ShowSecondsLeft(video->secondsLeft);
}

// The delay becomes an absolute time: 1 second asked for at clock 2.5 is due at 3.5. A delay of 0
// still waits for an Advance.
void AdMediation::After(double seconds, std::function<void()> action) {
    pending.push_back({clock + seconds, nextOrder++, std::move(action)});
}

AdInfo AdMediation::InfoFor(const std::string& unit, const char* format) const {
    return {unit, format, config.network, config.revenue};
}

bool AdMediation::Draw(double chance) {
    // 24 random bits: a chance of 1 always holds, 0 never does.
    double draw = static_cast<double>(random() >> 8) / static_cast<double>(1u << 24);
    // A chance of 0.25 holds for the lowest quarter of the values, those below 4194304 of
    // 16777216.
    return draw < chance;
}

bool AdMediation::LoadFills(const std::string& unit, double chance) {
    return script.loadFills ? script.loadFills(unit) : Draw(chance);
}

// The unit leaves the loading set before the result is announced, so a handler can ask for another
// load at once.
void AdMediation::FinishLoad(const std::string& unit, bool appOpen) {
    if (appOpen) {
        loadingAppOpen.erase(unit);
        if (!LoadFills(unit, config.appOpenFillRate))
            return OnAppOpenLoadFailed.Invoke(unit, {AdErrorCode::NoFill, "no fill"});
        readyAppOpen.insert(unit);
        return OnAppOpenLoaded.Invoke(unit, InfoFor(unit, appOpenFormat));
    }
    loadingRewarded.erase(unit);
    if (!LoadFills(unit, config.fillRate))
        return OnRewardedAdLoadFailed.Invoke(unit, {AdErrorCode::NoFill, "no fill"});
    // Marked ready before the event, so a handler can show the video straight away.
    readyRewarded.insert(unit);
    OnRewardedAdLoaded.Invoke(unit, InfoFor(unit, rewardedFormat));
}

void AdMediation::StartVideo(const std::string& unit) {
    video = Video{unit, InfoFor(unit, rewardedFormat), config.videoSeconds, nullptr};
    // If no screen opens, the video still counts down and ends as usual, just without anything to
    // update or dismiss.
    if (auto* screen = RewardedVideoScreen::Open([this] { CloseVideo(); })) {
        screen->ShowSecondsLeft(config.videoSeconds);
        video->screen.Reset(screen);
    }
    // An impression is paid for the moment the video is on screen, whether or not it is watched.
    After(0, [this, unit, info = video->info] {
        OnRewardedAdDisplayed.Invoke(unit, info);
        OnRewardedAdRevenuePaid.Invoke(unit, info);
    });
}

// Needs a current video. It is moved out and cleared before the screen is dismissed and the events
// go out, so a handler may start the next video and a CloseVideo call from within finds nothing to
// end. The reward is reported before the hidden event.
void AdMediation::EndVideo(bool rewarded) {
    Video ended = std::move(*video);
    video.reset();
    if (auto* screen = ended.screen.Get()) screen->Dismiss();
    if (rewarded)
        OnRewardedAdReceivedReward.Invoke(ended.unit, {config.rewardLabel, config.rewardAmount}, ended.info);
    OnRewardedAdHidden.Invoke(ended.unit, ended.info);
}

} // namespace platform
