/*
 * Starts an enemy wave from a spot in the level, then removes itself. IPlay and the player's
 * contact both lead to SpawnEnemy, which hands the wave to the enemy manager and may limit the
 * camera. The limit and the removal happen even when there is no manager.
 */
#include "world/WaveTrigger.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"
#include "presentation/CameraFollow.h"
#include "world/LevelEnemyManager.h"

REGISTER_COMPONENT(WaveTrigger);

void WaveTrigger::IPlay() {
    if (beginOnStart) SpawnEnemy();
}

void WaveTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
    auto* level = GameManager::Instance();
    PlayerController* player = level ? level->Player.Get() : nullptr;
    if (other && player && other->gameObject() == player->gameObject()) SpawnEnemy();
}

void WaveTrigger::SpawnEnemy() {
    if (fired) return;
    fired = true;
    if (auto* manager = LevelEnemyManager::Instance()) {
        // The wave must be in place before the coroutine starts, and the coroutine belongs to the
        // manager because this trigger's own object is about to go.
        manager->enemyWave = enemyWave;
        manager->StartCoroutine(manager->SpawnEnemyCo());
    } else {
        platform::Log::Warning("WaveTrigger: the level has no LevelEnemyManager; the wave was not sent");
    }
    if (useLimitOption)
        if (auto* follow = CameraFollow::Instance()) {
            // With the default limits, a trigger at x = 20 holds the camera between 12 and 24.
            const float x = transform()->position().x;
            follow->TempLimitCamera(x - limitLeft, x + limitRight);
        }
    platform::GameObject::Destroy(gameObject());
}

void WaveTrigger::Describe(platform::FieldVisitor& v) {
    v.Field("beginOnStart", beginOnStart);
    v.Field("enemyWave", enemyWave);
    v.Field("useLimitOption", useLimitOption);
    v.Field("limitLeft", limitLeft);
    v.Field("limitRight", limitRight);
}
