/*
 * Looks up the fighting boss afresh on each call and keeps no state, so with no fight on Current
 * returns nothing and KeepOverheadBarAway does nothing.
 */
#include "world/BossFight.h"

#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/boss/BossPhases.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace BossFight {

std::optional<Boss> Current() {
    BossPhases* boss = BossPhases::Fighting();
    if (!boss) return std::nullopt;
    const SmartEnemyGrounded* body = boss->Boss();
    // The cast avoids whole-number division: 150 of 200 gives 0.75, not 0. A full health of zero
    // reads as an empty bar instead of dividing by it.
    const float share =
        body->health > 0 ? static_cast<float>(body->currentHealth) / static_cast<float>(body->health) : 0;
    return Boss{boss->bossName, std::clamp(share, 0.0f, 1.0f)};
}

void KeepOverheadBarAway() {
    BossPhases* boss = BossPhases::Fighting();
    HealthBarEnemyNew* overhead = boss ? boss->Boss()->healthBar.Get() : nullptr;
    if (overhead && overhead->gameObject()->activeSelf()) overhead->gameObject()->SetActive(false);
}

} // namespace BossFight
