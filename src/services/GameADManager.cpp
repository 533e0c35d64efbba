/*
 * Supplies the rewarded unit to the base class's show, load and readiness calls, and requests
 * videos ahead of need.
 */
#include "services/GameADManager.h"

void GameADManager::ShowRewardedAd(RewardCallback onRecieveReward) {
    const std::string unit = RewardAdsadUnitId();
    ShowRewardedAd(unit, std::move(onRecieveReward));
    // The empty callback replaces a loaded callback still pending for this unit.
    LoadRewardedAd(unit, LoadedCallback{});
}

void GameADManager::LoadRewardedAd(LoadedCallback onLoadedAds) {
    LoadRewardedAd(RewardAdsadUnitId(), std::move(onLoadedAds));
}

bool GameADManager::IsRewardedAd() {
    return IsRewardedAd(RewardAdsadUnitId());
}

void GameADManager::OnInitializeAds() {
    LoadRewardedAd(RewardAdsadUnitId(), LoadedCallback{});
    AdsManagerControler::OnInitializeAds();
}
