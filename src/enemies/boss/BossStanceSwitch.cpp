/*
 * Sets the enemy's attackType from its straight-line distance to the player, in each frame where
 * the enemy walks, no attack is pending and the level has a player.
 */
#include "enemies/boss/BossStanceSwitch.h"

#include "core/GameManager.h"
#include "enemies/EnemyAttackCaller.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(BossStanceSwitch);

void BossStanceSwitch::Start() {
    enemy.Reset(GetComponent<SmartEnemyGrounded>());
    caller.Reset(GetComponent<EnemyAttackCaller>());
}

void BossStanceSwitch::Update() {
    if (!enemy || !enemy->isPlaying() || enemy->enemyState != ENEMYSTATE::WALK) return;
    // The type must not change between the call for an attack and its end. An enemy without a
    // caller is judged by its state alone.
    if (caller && caller->pending() != EnemyAttackCaller::Kind::None) return;
    auto* level = GameManager::Instance();
    const PlayerController* player = level ? level->Player.Get() : nullptr;
    if (!player) return;
    const float distance = platform::Vector2::Distance(platform::Vector2(player->transform()->position()),
                                                       platform::Vector2(enemy->transform()->position()));
    // Between the two limits neither branch runs and the last stance stays. With the defaults, 2.5
    // or less is near, more than 3.25 is far, and 3 keeps whichever was set before.
    if (distance <= meleeDistance)
        enemy->attackType = nearType;
    else if (distance > meleeDistance + hysteresis)
        enemy->attackType = farType;
}

void BossStanceSwitch::Describe(platform::FieldVisitor& v) {
    v.Field("meleeDistance", meleeDistance);
    v.Field("hysteresis", hysteresis);
    v.Field("nearType", nearType);
    v.Field("farType", farType);
}
