/*
 * Makes a boss stronger in stages as its health falls. Update compares the health share with the
 * next phase in the list; Enter applies that phase to the enemy and the attack components beside
 * it, and may ask for a roar, which BeginRoar and EndRoar carry out later. A static list of
 * enabled bosses, kept by OnEnable and OnDisable, lets Fighting find the current one.
 */
#include "enemies/boss/BossPhases.h"

#include "audio/SoundManager.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/boss/BossCharge.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>

REGISTER_COMPONENT(BossPhases);

void BossPhases::OnEnable() {
    // Its own entry goes first, so enabling again moves the boss to the end of the list and never
    // lists it twice; entries whose boss is gone are dropped too.
    std::erase_if(present,
                  [this](const platform::Ref<BossPhases>& boss) { return !boss || boss.Get() == this; });
    present.emplace_back(this);
}

void BossPhases::OnDisable() {
    std::erase_if(present,
                  [this](const platform::Ref<BossPhases>& boss) { return !boss || boss.Get() == this; });
}

BossPhases* BossPhases::Fighting() {
    for (const auto& boss : present) {
        SmartEnemyGrounded* body = boss ? boss->Boss() : nullptr;
        if (body && body->isPlaying() && !body->isDead()) return boss.Get();
    }
    return nullptr;
}

SmartEnemyGrounded* BossPhases::Boss() const {
    // A boss is listed from OnEnable on, when Start may not have filled enemy yet, so the
    // component is looked up directly until then.
    return enemy ? enemy.Get() : GetComponent<SmartEnemyGrounded>();
}

void BossPhases::Start() {
    enemy.Reset(GetComponent<SmartEnemyGrounded>());
}

void BossPhases::Update() {
    if (!enemy) return;
    // The bar is made in the enemy's own start, which may come after this one.
    if (!barScaled && enemy->healthBar) {
        auto* bar = enemy->healthBar->transform();
        auto scale = bar->localScale();
        bar->SetLocalScale({scale.x * healthBarScale, scale.y * healthBarScale, scale.z});
        // Scaling multiplies the current size, so without this flag the bar would grow every
        // frame: 1.8, then 3.24 times.
        barScaled = true;
    }
    if (!enemy->isPlaying() || enemy->isDead()) {
        roaring = roarPending = false;
        return;
    }
    // Health is not compared during a roar; phases passed meanwhile are entered once it has ended.
    if (roaring) {
        if (platform::Time::Now() >= roarEnd) EndRoar();
        return;
    }
    if (enemy->health > 0) {
        const float percent =
            100.0f * static_cast<float>(enemy->currentHealth) / static_cast<float>(enemy->health);
        // One heavy hit can pass several phases, and each is entered in order. At 120 of 400
        // health the share is 30, so phases at 60 and 30 both apply in this frame. The loop stops
        // at the first phase not reached, hence the falling order.
        while (entered < static_cast<int>(phases.size()) &&
               percent <= phases[static_cast<size_t>(entered)].healthPercent)
            Enter(phases[static_cast<size_t>(entered++)]);
    }
    // The roar waits for a moment the boss is free: never in the middle of a blow, a shot, a call or a rush.
    if (roarPending && enemy->enemyState == ENEMYSTATE::WALK && enemy->allowCheckAttack && !enemy->isStunning)
        BeginRoar();
}

void BossPhases::Enter(const BossPhase& phase) {
    SmartEnemyGrounded& e = *enemy;
    // Factors build up over the phases, two of 1.5 giving 2.25, while the rates below replace the
    // old value.
    e.walkSpeed *= phase.speedFactor;
    e.moveSpeed *= phase.speedFactor;
    if (auto* melee = GetComponent<EnemyMeleeAttack>()) {
        melee->dealDamage *= phase.damageFactor;
        if (phase.meleeRate > 0) melee->meleeRate = phase.meleeRate;
    }
    if (auto* gun = GetComponent<EnemyRangeAttack>()) {
        gun->damage *= phase.damageFactor;
        if (phase.shootingRate > 0) gun->shootingRate = phase.shootingRate;
        if (phase.dualShot) gun->dualShot = true;
    }
    if (auto* arm = GetComponent<EnemyThrowAttack>()) {
        arm->damage *= phase.damageFactor;
        if (phase.throwRate > 0) arm->throwRate = phase.throwRate;
    }
    if (auto* rush = GetComponent<BossCharge>()) {
        rush->damage *= phase.damageFactor;
        if (phase.chargeRate > 0) rush->chargeRate = phase.chargeRate;
    }
    if (auto* caller = GetComponent<EnemyCallMinion>(); caller && phase.numberMinionMax > 0)
        caller->numberMinionMax = phase.numberMinionMax;
    if (!phase.showPart.empty())
        if (auto* part = transform()->Find(phase.showPart)) part->gameObject()->SetActive(true);
    if (phase.roarTime > 0) {
        roarPending = true;
        // Phases entered before the roar begins share one roar of the longest time: 1 and 2
        // seconds give 2, not 3.
        pendingRoarTime = std::max(pendingRoarTime, phase.roarTime);
    }
}

void BossPhases::BeginRoar() {
    roarPending = false;
    roaring = true;
    roarEnd = platform::Time::Now() + pendingRoarTime;
    pendingRoarTime = 0;
    enemy->SetEnemyState(ENEMYSTATE::ATTACK);
    enemy->allowCheckAttack = false;
    enemy->AnimSetTrigger("rage");
    SoundManager::PlaySfx(soundRage, soundRageVolume);
}

void BossPhases::EndRoar() {
    roaring = false;
    enemy->allowCheckAttack = true;
    // A state set by something else during the roar is left alone.
    if (enemy->enemyState == ENEMYSTATE::ATTACK) enemy->SetEnemyState(ENEMYSTATE::WALK);
}

void BossPhases::Describe(platform::FieldVisitor& v) {
    v.Field("bossName", bossName);
    v.Field("phases", phases);
    v.Field("healthBarScale", healthBarScale);
    platform::DescribeClip(v, "soundRage", soundRage);
    v.Field("soundRageVolume", soundRageVolume);
}
