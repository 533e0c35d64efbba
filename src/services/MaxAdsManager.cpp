/*
 * Connects the advert bookkeeping of the base classes to the mediation SDK. InitializeAds waits
 * for the SDK to report itself ready, subscribes to its events and then runs the caller's
 * continuation; from there load, display and reward events are passed to the inherited handlers.
 * Revenue reports go to analytics directly or through a queue that LateUpdate drains. One instance
 * survives scene loads and owns the subscriptions and the hold on the game's sound, both of which
 * it gives up when destroyed.
 */
#include "services/MaxAdsManager.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/services/AdMediation.h"
#include "platform/services/ServiceSettings.h"
#include "services/FirebaseManager.h"

REGISTER_COMPONENT(MaxAdsManager);

namespace {

platform::AdMediation& Sdk() {
    return platform::AdMediation::Instance();
}

} // namespace

void MaxAdsManager::Awake() {
    // The logo scene is loaded again after a reset; the advert component of the first visit stays the one.
    if (instance && instance != this) {
        // The duplicate never becomes instance, so its OnDestroy returns early and leaves the
        // survivor's subscriptions and sound hold alone.
        platform::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::GameObject::DontDestroyOnLoad(gameObject());
}

void MaxAdsManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The handlers capture this, so they must be gone before the object is.
    UnsubscribeSdkEvents();
    // Needed when destruction comes during a video: the handler for the hidden event has just been
    // removed and can no longer release the sound.
    HoldGameSound(false);
}

// A video has the sound to itself: the game's music and effects wait while it is on screen.
void MaxAdsManager::HoldGameSound(bool held) {
    // Passes on changes only, so a release without a hold, as in OnDestroy with no video showing,
    // does nothing.
    if (holdingSound == held) return;
    holdingSound = held;
    if (auto* audio = platform::AudioSystem::Current()) audio->HoldForOverlay(held);
}

std::string MaxAdsManager::RewardAdsadUnitId() const {
    return platform::ServiceSettings::GetString("ads.rewardedUnit");
}

std::string MaxAdsManager::AppOpenAdUnitId() const {
    return platform::ServiceSettings::GetString("ads.appOpenUnit");
}

void MaxAdsManager::InitializeAds(std::function<void()> EndInit) {
    // A second start-up pass (the logo scene loaded again) must not leave a second set of handlers: each
    // failure would then count, and retry, twice.
    UnsubscribeSdkEvents();
    // Registered before InitializeSdk is called, so the ready event cannot be missed. The handler
    // removes itself when it fires, and it subscribes before running EndInit because EndInit may
    // request adverts whose results need those handlers.
    initializedHandler = Sdk().OnSdkInitialized.Add([this, EndInit = std::move(EndInit)] {
        Sdk().OnSdkInitialized.Remove(initializedHandler);
        initializedHandler = 0;
        SubscribeSdkEvents();
        if (EndInit) EndInit();
    });
    Sdk().SetSdkKey(platform::ServiceSettings::GetString("ads.sdkKey"));
    Sdk().InitializeSdk();
}

void MaxAdsManager::SubscribeSdkEvents() {
    auto& sdk = Sdk();
    // UnsubscribeSdkEvents pairs each stored id with its event by position, so an entry added,
    // removed or moved here needs the same change there, including the expected size.
    rewardedHandlers = {
        sdk.OnRewardedAdLoaded.Add(
            [this](const std::string& unit, const platform::AdInfo&) { OnRewardedAdLoadedEvent(unit); }),
        sdk.OnRewardedAdLoadFailed.Add(
            [this](const std::string& unit, const platform::AdError&) { OnRewardedAdLoadFailedEvent(unit); }),
        sdk.OnRewardedAdDisplayFailed.Add(
            [this](const std::string& unit, const platform::AdError&, const platform::AdInfo&) {
                // A failed display enters the same retry count as a failed load: counting from
                // zero, the first failure reloads after 2 s, the second after 4 s, and the third
                // stops and runs the pending loaded callback.
                OnRewardedAdLoadFailedEvent(unit);
            }),
        sdk.OnRewardedAdReceivedReward.Add(
            [this](const std::string& unit, const platform::AdReward& reward, const platform::AdInfo&) {
                OnRewardedAdReceivedRewardEvent(unit, reward.amount);
            }),
        sdk.OnRewardedAdRevenuePaid.Add(
            [this](const std::string& unit, const platform::AdInfo& info) { OnPaidEvent(unit, info); }),
        sdk.OnRewardedAdDisplayed.Add(
            [this](const std::string&, const platform::AdInfo&) { HoldGameSound(true); }),
        sdk.OnRewardedAdHidden.Add(
            [this](const std::string&, const platform::AdInfo&) { HoldGameSound(false); }),
    };
    // No dismissal event is subscribed, since ShowOpenAds reports the dismissal itself.
    appOpenHandlers = {
        sdk.OnAppOpenLoaded.Add([this](const std::string& unit, const platform::AdInfo& info) {
            OnAppOpenLoadEvent(unit, info);
        }),
        sdk.OnAppOpenLoadFailed.Add([this](const std::string& unit, const platform::AdError& error) {
            OnAppOpenLoadFailEvent(unit, error);
        }),
        sdk.OnAppOpenRevenuePaid.Add(
            [this](const std::string& unit, const platform::AdInfo& info) { OnPaidEvent(unit, info); }),
    };
}

void MaxAdsManager::UnsubscribeSdkEvents() {
    auto& sdk = Sdk();
    if (initializedHandler) sdk.OnSdkInitialized.Remove(initializedHandler);
    initializedHandler = 0;
    // Before the first subscription, and after an earlier call here, the list is empty and there
    // is nothing to remove.
    if (rewardedHandlers.size() == 7) {
        sdk.OnRewardedAdLoaded.Remove(rewardedHandlers[0]);
        sdk.OnRewardedAdLoadFailed.Remove(rewardedHandlers[1]);
        sdk.OnRewardedAdDisplayFailed.Remove(rewardedHandlers[2]);
        sdk.OnRewardedAdReceivedReward.Remove(rewardedHandlers[3]);
        sdk.OnRewardedAdRevenuePaid.Remove(rewardedHandlers[4]);
        sdk.OnRewardedAdDisplayed.Remove(rewardedHandlers[5]);
        sdk.OnRewardedAdHidden.Remove(rewardedHandlers[6]);
    }
    if (appOpenHandlers.size() == 3) {
        sdk.OnAppOpenLoaded.Remove(appOpenHandlers[0]);
        sdk.OnAppOpenLoadFailed.Remove(appOpenHandlers[1]);
        sdk.OnAppOpenRevenuePaid.Remove(appOpenHandlers[2]);
    }
    rewardedHandlers.clear();
    appOpenHandlers.clear();
}

bool MaxAdsManager::IsRewardedAd(const std::string& rewardAdsadUnitId) {
    Sdk().IsRewardedAdReady(rewardAdsadUnitId);
    return true;
}

void MaxAdsManager::LoadRewardedAd(const std::string& rewardAdsadUnitId) {
    Sdk().LoadRewardedAd(rewardAdsadUnitId);
}

void MaxAdsManager::ShowRewardAds(const std::string& adUnitId) {
    if (IsRewardedAd(adUnitId)) Sdk().ShowRewardedAd(adUnitId);
}

void MaxAdsManager::LoadOpenAds(const std::string& adUnit) {
    Sdk().LoadAppOpenAd(adUnit);
}

void MaxAdsManager::ShowOpenAds() {
    // Completes the start-up pass on a successful load: the load event calls this, and the
    // dismissal runs the continuation that FirstShowOpenAds stored.
    OnAppOpenDismissedEvent();
}

void MaxAdsManager::OnAppOpenDismissedEvent(const std::string&, const platform::AdInfo&) {
    OnAppOpenDismissedEvent();
}

void MaxAdsManager::OnAppOpenLoadFailEvent(const std::string& unit, const platform::AdError&) {
    // Start-up goes on without the advert. The continuation is cleared on its first run, so later
    // failures pass through here without repeating it and simply request another load.
    OnAppOpenLoadFailEvent();
    // Keeps trying in the background after the start-up pass is over, as long as it fails.
    Sdk().LoadAppOpenAd(unit);
}

void MaxAdsManager::OnAppOpenLoadEvent(const std::string&, const platform::AdInfo&) {
    OnAppOpenLoadEvent();
}

std::vector<platform::AnalyticsParameter>
MaxAdsManager::ImpressionParameters(const platform::AdInfo& impressionData) {
    // Revenue is passed on unconverted, with the currency fixed as USD.
    return {
        {"ad_platform", "AppLovin"},
        {"ad_source", impressionData.networkName},
        {"ad_unit_name", impressionData.adUnitIdentifier},
        {"ad_format", impressionData.adFormat},
        {"value", impressionData.revenue},
        {"currency", "USD"},
    };
}

void MaxAdsManager::OnPaidEvent(const std::string&, const platform::AdInfo& impressionData) {
    auto parameters = ImpressionParameters(impressionData);
    // Once analytics is ready a new report is sent at once, even ahead of older ones still waiting
    // in the queue.
    if (Tavin::FirebaseManager::initialized)
        Tavin::FirebaseManager::LogEvent("ad_impression", parameters);
    else
        queue_FirebaseParams.push(std::move(parameters));
}

void MaxAdsManager::LateUpdate() {
    if (!Tavin::FirebaseManager::initialized || queue_FirebaseParams.empty() || isProcessing) return;
    isProcessing = true;
    // Moved out first because pop destroys the front element. Three held events take three frames
    // to send.
    auto parameters = std::move(queue_FirebaseParams.front());
    queue_FirebaseParams.pop();
    Tavin::FirebaseManager::LogEvent("ad_impression", parameters);
    isProcessing = false;
}
