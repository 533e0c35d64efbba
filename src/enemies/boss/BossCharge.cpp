/*
 * Runs a boss's charge as a cycle that Update advances: Ready waits for the cooldown, a free enemy
 * and a player in lane, WindUp rears up, Rush moves and strikes, Recover waits out recoverTime.
 * BeginWindUp fixes the direction and the goal, and puts the enemy in its attack state with
 * allowCheckAttack off; Finish gives both back. The three timed phases share phaseEnd, so entering
 * each of them sets it anew.
 */
#include "enemies/boss/BossCharge.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"

#include <cmath>

using platform::Vector2;

REGISTER_COMPONENT(BossCharge);

namespace {
PlayerController* LevelPlayer() {
    auto* level = GameManager::Instance();
    return level ? level->Player.Get() : nullptr;
}
} // namespace

void BossCharge::Start() {
    enemy.Reset(GetComponent<SmartEnemyGrounded>());
}

bool BossCharge::Ready() const {
    return enemy && enemy->IsFreeToAct();
}

// dx is the signed horizontal gap, written whenever there is a player, even if the answer is
// false. With the defaults a player 5 to the left and 0.5 higher is in lane: 5 lies within 3 to 9,
// and 0.5 is under 0.8.
bool BossCharge::PlayerInLane(float& dx) const {
    const PlayerController* player = LevelPlayer();
    if (!player) return false;
    const Vector2 to = Vector2(player->transform()->position()) - Vector2(enemy->transform()->position());
    dx = to.x;
    const float distance = std::fabs(to.x);
    return distance >= minDistance && distance <= maxDistance && std::fabs(to.y) <= maxHeightGap;
}

void BossCharge::Update() {
    if (!enemy) return;
    if (current != Phase::Ready && (!enemy->isPlaying() || enemy->isDead())) {
        current = Phase::Ready; // died or the level was lost mid-rush
        enemy->AnimSetBool("isCharging", false);
        return;
    }
    const bool held = enemy->isStunning || enemy->enemyEffect == ENEMYEFFECT::FREEZE ||
                      enemy->enemyEffect == ENEMYEFFECT::SHOKING;
    switch (current) {
    case Phase::Ready: {
        float dx = 0;
        if (platform::Time::Now() - lastChargeEnd >= chargeRate && Ready() && PlayerInLane(dx))
            BeginWindUp(dx);
        break;
    }
    case Phase::WindUp:
        // held is not looked at until the wind-up runs out, so a stun that wears off earlier does
        // not cost the rush.
        if (platform::Time::Now() < phaseEnd) break;
        if (held) { // frozen or stunned while rearing up: the rush is lost, the wait is not
            EndRush();
            break;
        }
        current = Phase::Rush;
        phaseEnd = platform::Time::Now() + maxChargeTime;
        enemy->AnimSetBool("isCharging", true);
        break;
    case Phase::Rush:
        if (held) {
            EndRush();
            break;
        }
        Rush(platform::Time::deltaTime);
        break;
    case Phase::Recover:
        if (platform::Time::Now() >= phaseEnd) Finish();
        break;
    }
}

void BossCharge::BeginWindUp(float dx) {
    direction = dx >= 0 ? 1.0f : -1.0f;
    // The ground enemy looks right at a turn of 180 degrees; its art faces left.
    if ((direction > 0) != enemy->isFacingRight()) enemy->Flip();
    // The goal is fixed here and does not follow the player. With the boss at 10 and the player at
    // 5, dx is -5, direction is -1 and targetX is 10 - 5 - 1.5 = 3.5.
    targetX = enemy->transform()->position().x + dx + direction * overshoot;
    current = Phase::WindUp;
    phaseEnd = platform::Time::Now() + windUpTime;
    enemy->SetEnemyState(ENEMYSTATE::ATTACK); // stands still; the ground enemy's own check stays out
    enemy->allowCheckAttack = false;
    enemy->AnimSetTrigger("charge");
    SoundManager::PlaySfx(soundWindUp, soundVolume);
}

void BossCharge::Rush(float dt) {
    auto* t = enemy->transform();
    platform::Vector3 position = t->position();
    float step = direction * chargeSpeed * dt;
    // The last step is cut to end on targetX. Running left at speed 9 with dt 0.02, the step is
    // -0.18; from 3.6 that would pass a goal of 3.5, so it becomes -0.1.
    const bool arrives = direction > 0 ? position.x + step >= targetX : position.x + step <= targetX;
    if (arrives) step = targetX - position.x;
    position.x += step;
    t->SetPosition(position);

    for (auto* collider : platform::Physics2D::OverlapCircleAll(StrikeCentre(), hitRadius, targetLayer)) {
        auto* victim = collider ? collider->GetComponent<ICanTakeDamage>() : nullptr;
        if (!victim) continue;
        victim->TakeDamage(damage, Vector2{direction * knockBackSpeed, 0}, StrikeCentre(), gameObject(),
                           BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
        SoundManager::PlaySfx(soundImpact, soundVolume);
        // Fences stand where they are built; only the player is thrown.
        if (collider->GetComponent<PlayerController>())
            StartCoroutine(ShoveCo(platform::Ref<platform::GameObject>(collider->gameObject()), direction));
        // Returning here keeps the blow to one victim even when the circle overlaps several.
        // Colliders that cannot take damage were skipped above and do not stop the rush.
        EndRush();
        return;
    }
    // The time limit ends a rush that does not get to targetX. With the defaults 9 * 1.5 = 13.5
    // outreaches the longest run, 9 + 1.5 = 10.5, so arrival normally comes first.
    if (arrives || platform::Time::Now() >= phaseEnd) EndRush();
}

void BossCharge::EndRush() {
    current = Phase::Recover;
    phaseEnd = platform::Time::Now() + recoverTime;
    enemy->AnimSetBool("isCharging", false);
}

void BossCharge::Finish() {
    current = Phase::Ready;
    // The cooldown counts from the end of the recovery: with the defaults the next wind-up comes
    // at least 1.2 + 6 = 7.2 seconds after the rush ended.
    lastChargeEnd = platform::Time::Now();
    enemy->allowCheckAttack = true;
    if (enemy->enemyState == ENEMYSTATE::ATTACK) enemy->SetEnemyState(ENEMYSTATE::WALK);
}

Vector2 BossCharge::StrikeCentre() const {
    const auto* point = checkPoint ? checkPoint.Get() : gameObject();
    return Vector2(point->transform()->position());
}

// The shove slows from knockBackSpeed to rest; the player's own step keeps it inside the walking band.
platform::Routine BossCharge::ShoveCo(platform::Ref<platform::GameObject> victim, float towards) {
    for (float elapsed = 0; elapsed < knockBackTime; elapsed += platform::Time::deltaTime) {
        // The victim may be destroyed or switched off between frames, so this is checked again
        // after each wait.
        if (!victim || !victim->activeInHierarchy()) co_return;
        // The speed falls in a straight line, 8 at the start and 4 after 0.15 s, which carries the
        // victim about 8 * 0.3 / 2 = 1.2 units.
        const float speed = knockBackSpeed * (1 - elapsed / knockBackTime);
        auto position = victim->transform()->position();
        position.x += towards * speed * platform::Time::deltaTime;
        victim->transform()->SetPosition(position);
        co_await platform::NextFrame();
    }
}

void BossCharge::Describe(platform::FieldVisitor& v) {
    v.Field("targetLayer", targetLayer);
    v.Field("checkPoint", checkPoint);
    v.Field("hitRadius", hitRadius);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
    v.Field("maxHeightGap", maxHeightGap);
    v.Field("chargeRate", chargeRate);
    v.Field("windUpTime", windUpTime);
    v.Field("chargeSpeed", chargeSpeed);
    v.Field("overshoot", overshoot);
    v.Field("maxChargeTime", maxChargeTime);
    v.Field("recoverTime", recoverTime);
    v.Field("damage", damage);
    v.Field("knockBackSpeed", knockBackSpeed);
    v.Field("knockBackTime", knockBackTime);
    platform::DescribeClip(v, "soundWindUp", soundWindUp);
    platform::DescribeClip(v, "soundImpact", soundImpact);
    v.Field("soundVolume", soundVolume);
    v.Field("lastChargeEnd", lastChargeEnd);
}
