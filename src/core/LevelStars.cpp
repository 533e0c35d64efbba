/*
 * Rates a won level: HealthLeftNow finds the lowest share of health among those the level counts,
 * and ForHealthLeft turns a share into stars.
 */
#include "core/LevelStars.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"
#include "world/BabeFollower.h"
#include "world/TheFortrest.h"

#include <algorithm>

namespace LevelStars {

int ForHealthLeft(float share) {
    if (share >= 2.0f / 3.0f) return 3;
    if (share >= 1.0f / 3.0f) return 2;
    return 1;
}

namespace {

// A full value of zero counts as a share of 1, so nothing is divided by it; 50 of 80 gives 0.625,
// which is two stars.
float Share(float left, float full) {
    return full > 0 ? std::clamp(left / full, 0.0f, 1.0f) : 1.0f;
}

} // namespace

float HealthLeftNow() {
    float lowest = 1;
    if (auto* level = GameManager::Instance())
        if (PlayerController* player = level->Player.Get())
            lowest = std::min(lowest, Share(player->currentHealth, static_cast<float>(player->health)));
    for (TheFortrest* fence : platform::FindObjectsOfType<TheFortrest>())
        lowest = std::min(lowest, Share(fence->currentHealth, fence->maxHealth));
    for (BabeFollower* person : platform::FindObjectsOfType<BabeFollower>())
        lowest = std::min(lowest, Share(person->CurrentHealth(), static_cast<float>(person->health)));
    return lowest;
}

} // namespace LevelStars
