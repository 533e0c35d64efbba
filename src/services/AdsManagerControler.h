#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <map>
#include <string>

// The advert component's bookkeeping, whatever SDK serves the adverts: the pending reward and
// video-loaded callbacks per advert unit, the retry policy of failed video loads and the start-up pass
// on which the logo scene waits. Reached through SingletonBehaviour<AdsManagerControler>.
class AdsManagerControler : public platform::Component {
public:
    using RewardCallback = std::function<void(int amount)>;
    using LoadedCallback = std::function<void()>;

    int RewardAdsretryAttempt = 0;
    std::map<std::string, RewardCallback> dic_adUnitId_OnRecieveReward;
    std::map<std::string, LoadedCallback> dic_adUnitId_OnLoadedAdsReward;
    std::function<void()> endFirstShowOpenAds;

    // What the SDK side supplies.
    virtual void InitializeAds(std::function<void()> EndInit) = 0;
    virtual bool IsRewardedAd(const std::string& rewardAdsadUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& rewardAdsadUnitId) = 0;
    virtual void ShowRewardAds(const std::string& adUnitId) = 0;
    virtual std::string AppOpenAdUnitId() const = 0;
    virtual void OnInitializeAds();
    virtual void OnAppOpenDismissedEvent();
    virtual void OnAppOpenLoadFailEvent();
    virtual void OnAppOpenLoadEvent();
    virtual void LoadOpenAds(const std::string& adUnit) = 0;
    virtual void ShowOpenAds() = 0;

    // The start-up pass: initialise, request the first video and the start-up advert, and run the
    // continuation once, on the first start-up advert result.
    void FirstShowOpenAds(std::function<void()> endFirstShowOpenAds);
    void LoadRewardedAd(const std::string& unit, LoadedCallback onLoadedAdsReward);
    void ShowRewardedAd(const std::string& unit, RewardCallback onRecieveReward);

    void OnRewardedAdLoadedEvent(const std::string& unit);
    // Also what a failure to display comes to.
    void OnRewardedAdLoadFailedEvent(const std::string& unit);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, int amount);

    platform::Routine IeLoadRewardAd(std::string unit, float seconds);

private:
    void EndStartUp();
};
