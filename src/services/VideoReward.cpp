#include "services/VideoReward.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/Engine.h"
#include "services/GameADManager.h"
#include "util/SingletonBehaviour.h"

namespace VideoReward {

void Grant(int) {
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + coins);
    // The reward may arrive after the scene that asked for it is gone.
    if (SoundManager::Instance()) SoundManager::PlaySfx(SoundManager::Instance()->soundPurchased);
}

GameADManager* Find(bool& reportedMissing) {
    if (reportedMissing && !platform::FindObjectOfType<GameADManager>()) return nullptr;
    auto* ads = Korvel::DesignPattern::SingletonBehaviour<GameADManager>::Instance();
    reportedMissing = ads == nullptr;
    return ads;
}

} // namespace VideoReward
