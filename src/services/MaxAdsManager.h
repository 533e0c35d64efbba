#pragma once

#include "platform/services/AdTypes.h"
#include "platform/services/AnalyticsParameter.h"
#include "services/GameADManager.h"

#include <queue>
#include <string>
#include <string_view>
#include <vector>

// The advert component: drives the platform's ad mediation layer and turns every advert revenue report
// into an "ad_impression" analytics event, held in a queue until analytics is ready. Created in the logo
// scene, it lives across scene changes (one for the whole run: a second copy, from the logo scene loaded
// again, removes itself). While a rewarded video is on screen the game's sound waits. Unit identifiers and
// the SDK key are deployment settings
// ("ads.rewardedUnit", "ads.appOpenUnit", "ads.sdkKey").
class MaxAdsManager : public GameADManager {
public:
    std::queue<std::vector<platform::AnalyticsParameter>> queue_FirebaseParams;
    bool isProcessing = false;

    using GameADManager::IsRewardedAd;
    using GameADManager::LoadRewardedAd;
    using GameADManager::OnAppOpenDismissedEvent;
    using GameADManager::OnAppOpenLoadEvent;
    using GameADManager::OnAppOpenLoadFailEvent;

    std::string RewardAdsadUnitId() const override;
    std::string AppOpenAdUnitId() const override;

    void InitializeAds(std::function<void()> EndInit) override;
    // Always true: the button stays up, and a press without a video goes to the SDK anyway, whose display
    // failure starts a fresh load.
    bool IsRewardedAd(const std::string& rewardAdsadUnitId) override;
    void LoadRewardedAd(const std::string& rewardAdsadUnitId) override;
    void ShowRewardAds(const std::string& adUnitId) override;
    void LoadOpenAds(const std::string& adUnit) override;
    // The start-up advert is never displayed: it counts as dismissed at once.
    void ShowOpenAds() override;

    virtual void OnAppOpenDismissedEvent(const std::string& unit, const platform::AdInfo& info);
    virtual void OnAppOpenLoadFailEvent(const std::string& unit, const platform::AdError& error);
    virtual void OnAppOpenLoadEvent(const std::string& unit, const platform::AdInfo& info);

    void OnPaidEvent(const std::string& adUnitId, const platform::AdInfo& impressionData);
    // The event's six parameters, in order.
    static std::vector<platform::AnalyticsParameter>
    ImpressionParameters(const platform::AdInfo& impressionData);

    void Awake() override;
    // Sends at most one held revenue event a frame, oldest first, once analytics is ready.
    void LateUpdate() override;
    void OnDestroy() override;
    std::string_view TypeName() const override;

private:
    void SubscribeSdkEvents();
    void UnsubscribeSdkEvents();
    void HoldGameSound(bool held);

    static inline MaxAdsManager* instance = nullptr;
    bool holdingSound = false;

    int initializedHandler = 0;
    std::vector<int> rewardedHandlers; // in the order SubscribeSdkEvents adds them
    std::vector<int> appOpenHandlers;
};
