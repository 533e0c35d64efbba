#include "services/AdsManagerControler.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// The third failure in a row gives up on the pending show request instead of retrying.
constexpr int attemptsBeforeGivingUp = 3;
constexpr int longestBackoffExponent = 6; // 64 s

} // namespace

void AdsManagerControler::FirstShowOpenAds(std::function<void()> continuation) {
    endFirstShowOpenAds = std::move(continuation);
    InitializeAds([this] { OnInitializeAds(); });
}

void AdsManagerControler::OnInitializeAds() {
    LoadOpenAds(AppOpenAdUnitId());
}

void AdsManagerControler::OnAppOpenLoadEvent() {
    ShowOpenAds();
}

void AdsManagerControler::OnAppOpenDismissedEvent() {
    EndStartUp();
}

void AdsManagerControler::OnAppOpenLoadFailEvent() {
    EndStartUp();
}

void AdsManagerControler::EndStartUp() {
    // Cleared before it runs: later start-up advert results, and a continuation that loads a scene,
    // must never run it a second time.
    auto continuation = std::move(endFirstShowOpenAds);
    endFirstShowOpenAds = nullptr;
    if (continuation) continuation();
}

void AdsManagerControler::LoadRewardedAd(const std::string& unit, LoadedCallback onLoadedAdsReward) {
    // Unit identifiers are deployment secrets: the log carries a tag in their place.
    platform::Log::Info("LoadRewardAd " + platform::ServiceSettings::LogSafeId(unit));
    dic_adUnitId_OnLoadedAdsReward[unit] = std::move(onLoadedAdsReward);
    LoadRewardedAd(unit);
}

void AdsManagerControler::ShowRewardedAd(const std::string& unit, RewardCallback onRecieveReward) {
    dic_adUnitId_OnRecieveReward[unit] = std::move(onRecieveReward);
    ShowRewardAds(unit);
}

void AdsManagerControler::OnRewardedAdLoadedEvent(const std::string& unit) {
    if (auto it = dic_adUnitId_OnLoadedAdsReward.find(unit); it != dic_adUnitId_OnLoadedAdsReward.end()) {
        LoadedCallback callback = std::move(it->second);
        dic_adUnitId_OnLoadedAdsReward.erase(it);
        if (callback) callback();
    }
    RewardAdsretryAttempt = 0;
}

void AdsManagerControler::OnRewardedAdLoadFailedEvent(const std::string& unit) {
    ++RewardAdsretryAttempt;
    if (RewardAdsretryAttempt != attemptsBeforeGivingUp) {
        float seconds =
            std::pow(2.0f, static_cast<float>(std::min(longestBackoffExponent, RewardAdsretryAttempt)));
        StartCoroutine(IeLoadRewardAd(unit, seconds));
        return;
    }
    // The counter stays at 3, so the next failure (after a fresh request) retries again.
    auto it = dic_adUnitId_OnLoadedAdsReward.find(unit);
    if (it == dic_adUnitId_OnLoadedAdsReward.end()) return;
    LoadedCallback callback = it->second;
    dic_adUnitId_OnRecieveReward.erase(unit);
    if (callback) callback();
}

void AdsManagerControler::OnRewardedAdReceivedRewardEvent(const std::string& unit, int amount) {
    auto it = dic_adUnitId_OnRecieveReward.find(unit);
    if (it == dic_adUnitId_OnRecieveReward.end()) return;
    RewardCallback callback = std::move(it->second);
    dic_adUnitId_OnRecieveReward.erase(it);
    if (callback) callback(amount);
}

platform::Routine AdsManagerControler::IeLoadRewardAd(std::string unit, float seconds) {
    co_await platform::WaitSeconds(seconds);
    // Straight to the SDK: the callbacks registered with the original request stay as they are.
    LoadRewardedAd(unit);
}
