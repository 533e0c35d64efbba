#pragma once

#include "services/AdsManagerControler.h"

// Binds the advert operations to the game's one rewarded-video unit. Reached through
// SingletonBehaviour<GameADManager> by the video buttons and the shop.
class GameADManager : public AdsManagerControler {
public:
    virtual std::string RewardAdsadUnitId() const = 0;

    using AdsManagerControler::IsRewardedAd;
    using AdsManagerControler::LoadRewardedAd;
    using AdsManagerControler::ShowRewardedAd;

    // Shows the video and at once asks for the next one.
    void ShowRewardedAd(RewardCallback onRecieveReward);
    void LoadRewardedAd(LoadedCallback onLoadedAds);
    bool IsRewardedAd();

    void OnInitializeAds() override;
};
