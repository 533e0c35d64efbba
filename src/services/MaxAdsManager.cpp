/*
 * Connects the advert bookkeeping of the base classes to the mediation SDK. InitializeAds waits
 * for the SDK's initialised event, then subscribes the other handlers and runs EndInit, which
 * requests the first adverts. From then on SDK events flow into the base class's handlers, while
 * load requests flow out to the SDK. Paid impressions take their own path: they are logged at once
 * if analytics is ready, and otherwise wait in queue_FirebaseParams for LateUpdate.
 */
#include "services/MaxAdsManager.h"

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
    // Pending callbacks and subscribed handlers belong to this component, so it has to survive
    // scene changes.
    platform::GameObject::DontDestroyOnLoad(gameObject());
}

void MaxAdsManager::OnDestroy() {
    // The handlers capture this and must not be called once the component is gone.
    UnsubscribeSdkEvents();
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
    // Added before InitializeSdk is called, so the event is caught even if it is raised during
    // that call.
    initializedHandler = Sdk().OnSdkInitialized.Add([this, EndInit = std::move(EndInit)] {
        Sdk().OnSdkInitialized.Remove(initializedHandler);
        initializedHandler = 0;
        // Must come before EndInit: that starts the first loads, and their results need handlers
        // to arrive at.
        SubscribeSdkEvents();
        if (EndInit) EndInit();
    });
    Sdk().SetSdkKey(platform::ServiceSettings::GetString("ads.sdkKey"));
    Sdk().InitializeSdk();
}

void MaxAdsManager::SubscribeSdkEvents() {
    auto& sdk = Sdk();
    // The order matters, because UnsubscribeSdkEvents removes these by index. A new entry needs
    // its own Remove there and a new number in the size check.
    rewardedHandlers = {
        sdk.OnRewardedAdLoaded.Add(
            [this](const std::string& unit, const platform::AdInfo&) { OnRewardedAdLoadedEvent(unit); }),
        sdk.OnRewardedAdLoadFailed.Add(
            [this](const std::string& unit, const platform::AdError&) { OnRewardedAdLoadFailedEvent(unit); }),
        sdk.OnRewardedAdDisplayFailed.Add(
            [this](const std::string& unit, const platform::AdError&, const platform::AdInfo&) {
                // A failed display shares the counter of failed loads. Counting from 0, the first
                // failure reloads after 2 s, the second after 4 s, and the third schedules no
                // reload.
                OnRewardedAdLoadFailedEvent(unit);
            }),
        sdk.OnRewardedAdReceivedReward.Add(
            [this](const std::string& unit, const platform::AdReward& reward, const platform::AdInfo&) {
                OnRewardedAdReceivedRewardEvent(unit, reward.amount);
            }),
        sdk.OnRewardedAdRevenuePaid.Add(
            [this](const std::string& unit, const platform::AdInfo& info) { OnPaidEvent(unit, info); }),
    };
    // Removed by index too, under the same rule as the rewarded handlers.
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
    // The list holds either five entries or none, so a call before any subscription, or a second
    // call in a row, skips the removal.
    if (rewardedHandlers.size() == 5) {
        sdk.OnRewardedAdLoaded.Remove(rewardedHandlers[0]);
        sdk.OnRewardedAdLoadFailed.Remove(rewardedHandlers[1]);
        sdk.OnRewardedAdDisplayFailed.Remove(rewardedHandlers[2]);
        sdk.OnRewardedAdReceivedReward.Remove(rewardedHandlers[3]);
        sdk.OnRewardedAdRevenuePaid.Remove(rewardedHandlers[4]);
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

// The base class's two-argument overload stores its callback and then comes here; a delayed retry
// comes here directly.
void MaxAdsManager::LoadRewardedAd(const std::string& rewardAdsadUnitId) {
    Sdk().LoadRewardedAd(rewardAdsadUnitId);
}

// Reached from the base class after the reward callback has been stored, so the reward event can
// find it.
void MaxAdsManager::ShowRewardAds(const std::string& adUnitId) {
    if (IsRewardedAd(adUnitId)) Sdk().ShowRewardedAd(adUnitId);
}

void MaxAdsManager::LoadOpenAds(const std::string& adUnit) {
    Sdk().LoadAppOpenAd(adUnit);
}

void MaxAdsManager::ShowOpenAds() {
    OnAppOpenDismissedEvent();
}

void MaxAdsManager::OnAppOpenDismissedEvent(const std::string&, const platform::AdInfo&) {
    OnAppOpenDismissedEvent();
}

void MaxAdsManager::OnAppOpenLoadFailEvent(const std::string& unit, const platform::AdError&) {
    // Releases the start-up pass before the new request, so the game does not wait for a retry.
    // The continuation is cleared on its first run, so repeated failures do not run it again.
    OnAppOpenLoadFailEvent();
    // Keeps trying in the background after the start-up pass is over, as long as it fails.
    Sdk().LoadAppOpenAd(unit);
}

void MaxAdsManager::OnAppOpenLoadEvent(const std::string&, const platform::AdInfo&) {
    OnAppOpenLoadEvent();
}

std::vector<platform::AnalyticsParameter>
MaxAdsManager::ImpressionParameters(const platform::AdInfo& impressionData) {
    // The revenue is passed on unconverted and labelled as USD.
    return {
        {"ad_platform", "AppLovin"},
        {"ad_source", impressionData.networkName},
        {"ad_unit_name", impressionData.adUnitIdentifier},
        {"ad_format", impressionData.adFormat},
        {"value", impressionData.revenue},
        {"currency", "USD"},
    };
}

// Serves rewarded and start-up adverts alike. The parameters are built at once on either path, so
// the queue holds complete events and LateUpdate needs no impression data.
void MaxAdsManager::OnPaidEvent(const std::string&, const platform::AdInfo& impressionData) {
    auto parameters = ImpressionParameters(impressionData);
    if (Tavin::FirebaseManager::initialized)
        Tavin::FirebaseManager::LogEvent("ad_impression", parameters);
    else
        queue_FirebaseParams.push(std::move(parameters));
}

void MaxAdsManager::LateUpdate() {
    // Sends at most one held event per frame, oldest first: three impressions queued before
    // analytics was ready go out over three frames.
    if (!Tavin::FirebaseManager::initialized || queue_FirebaseParams.empty() || isProcessing) return;
    isProcessing = true;
    // Taken out before pop, which destroys the front element.
    auto parameters = std::move(queue_FirebaseParams.front());
    queue_FirebaseParams.pop();
    Tavin::FirebaseManager::LogEvent("ad_impression", parameters);
    isProcessing = false;
}
