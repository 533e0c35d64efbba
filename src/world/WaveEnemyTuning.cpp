/*
 * Adjusts one spawned enemy to its wave entry by writing to the components of the copy itself.
 * Fractions of zero or less leave their value alone, and attack components the copy lacks are
 * skipped.
 */
#include "world/WaveEnemyTuning.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "world/EnemySpawn.h"

namespace {

void RaiseAttackDamage(platform::GameObject& copy, float fraction) {
    if (auto* range = copy.GetComponent<EnemyRangeAttack>()) range->damage += range->damage * fraction;
    if (auto* melee = copy.GetComponent<EnemyMeleeAttack>())
        melee->dealDamage += melee->dealDamage * fraction;
    if (auto* thrower = copy.GetComponent<EnemyThrowAttack>()) thrower->damage += thrower->damage * fraction;
}

} // namespace

void TuneWaveEnemy(platform::GameObject& copy, const EnemySpawn& entry) {
    auto* enemy = copy.GetComponent<Enemy>();
    if (!enemy) return;
    // The gain is cut to a whole number: health 15 with customHealth 0.25 gains 3 and ends at 18.
    if (entry.customHealth > 0) enemy->health += static_cast<int>(entry.customHealth * enemy->health);
    if (entry.customSpeed > 0) {
        // A walkSpeed of 2 with customSpeed 0.5 becomes 3, or a value between 2 and 3 when
        // randomSpeed is set.
        const float most = entry.customSpeed * enemy->walkSpeed;
        enemy->walkSpeed += entry.randomSpeed ? platform::Random::Range(0.0f, most) : most;
    }
    if (entry.customAttackDmg > 0) RaiseAttackDamage(copy, entry.customAttackDmg);
}

void BurrowUpWaveEnemy(platform::GameObject& copy) {
    if (auto* enemy = copy.GetComponent<Enemy>()) enemy->SpawnUp();
}
