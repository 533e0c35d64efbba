/*
 * Runs one attack at a time as a small state machine kept in current. While current is None,
 * Update picks an attack the enemy may make and Begin starts it; from then on Update only waits
 * for endTime and calls Finish. Between the two, a clip event, or Begin itself when the animator
 * lacks the trigger, delivers the shot, throw or call through its component, and fired keeps that
 * to once per attack.
 */
#include "enemies/EnemyAttackCaller.h"

#include "core/GameManager.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(EnemyAttackCaller);

void EnemyAttackCaller::Awake() {
    RegisterHook("AnimShoot", &EnemyAttackCaller::AnimShoot);
    RegisterHook("AnimThrow", &EnemyAttackCaller::AnimThrow);
    RegisterHook("AnimCallMinion", &EnemyAttackCaller::AnimCallMinion);
}

void EnemyAttackCaller::Start() {
    // Each lookup may come back empty: Update skips an attack whose component is absent, and does
    // nothing at all without the ground enemy.
    enemy.Reset(GetComponent<SmartEnemyGrounded>());
    range.Reset(GetComponent<EnemyRangeAttack>());
    thrower.Reset(GetComponent<EnemyThrowAttack>());
    caller.Reset(GetComponent<EnemyCallMinion>());
}

bool EnemyAttackCaller::Ready() const {
    return enemy && enemy->IsFreeToAct();
}

void EnemyAttackCaller::Update() {
    if (!enemy) return;
    if (current != Kind::None) {
        if (!enemy->isPlaying()) {
            // Finish is bypassed here so that the enemy's state stays as its death or the lost
            // level left it.
            current = Kind::None; // died or the level was lost: nothing to walk on to
            return;
        }
        // For a fired shot endTime is only the earliest end: the attack lasts until the range
        // component stops attacking.
        if (platform::Time::Now() >= endTime && !ShotStillFlying()) Finish();
        return;
    }
    if (!Ready()) return;
    const bool facing = enemy->isFacingRight();
    // The order sets priority: a call is considered only when the enemy's own shot or throw is not
    // possible in this frame.
    if (enemy->attackType == ATTACKTYPE::RANGE && range && range->AllowAction() && range->CheckPlayer(facing))
        Begin(Kind::Shot, "shoot");
    else if (enemy->attackType == ATTACKTYPE::THROW && thrower && thrower->AllowAction() &&
             thrower->CheckPlayer())
        Begin(Kind::Throw, "throw");
    else if (caller && caller->CanCallMinion())
        Begin(Kind::Call, "callMinion");
}

void EnemyAttackCaller::Begin(Kind kind, const char* trigger) {
    if (facePlayer) TurnToPlayer();
    // Read after the turn and kept, so a clip event that comes later still fires the way the enemy
    // faced when it began.
    facingRight = enemy->isFacingRight();
    current = kind;
    fired = false;
    // With the defaults, a shot begun at 10 s may end from 11 s, a call from 11.5 s.
    endTime = platform::Time::Now() + (kind == Kind::Call ? callDuration : attackDuration);
    switch (kind) {
    case Kind::Shot:
        range->Action();
        enemy->SetEnemyState(ENEMYSTATE::ATTACK);
        enemy->AnimSetTrigger(trigger);
        break;
    case Kind::Throw:
        thrower->Action();
        enemy->SetEnemyState(ENEMYSTATE::ATTACK);
        enemy->AnimSetTrigger(trigger);
        break;
    case Kind::Call:
        enemy->CallMinion(); // the ground enemy's own hook: its trigger, ATTACK, no other attack meanwhile
        break;
    case Kind::None:
        return;
    }
    // A character without the animation acts at once rather than never.
    const auto* animator = enemy->anim.Get();
    // Works only because current and fired are already set above; the handlers would otherwise
    // return at once.
    if (!animator || !animator->HasParameter(trigger)) {
        if (kind == Kind::Shot) AnimShoot();
        if (kind == Kind::Throw) AnimThrow();
        if (kind == Kind::Call) AnimCallMinion();
    }
}

void EnemyAttackCaller::TurnToPlayer() {
    auto* level = GameManager::Instance();
    PlayerController* player = level ? level->Player.Get() : nullptr;
    if (!player) return;
    const float dx = player->transform()->position().x - enemy->transform()->position().x;
    // A player at exactly the same x gives dx 0 and leaves the facing alone.
    if ((dx > 0 && !enemy->isFacingRight()) || (dx < 0 && enemy->isFacingRight())) enemy->Flip();
}

void EnemyAttackCaller::AnimShoot() {
    // Drops an event from a clip of another attack, one that arrives after Finish, and a second
    // one within the same attack.
    if (current != Kind::Shot || fired || !range) return;
    fired = true;
    range->Shoot(facingRight);
}

void EnemyAttackCaller::AnimThrow() {
    if (current != Kind::Throw || fired || !thrower) return;
    fired = true;
    thrower->Throw(facingRight);
}

void EnemyAttackCaller::AnimCallMinion() {
    if (current != Kind::Call || fired || !caller) return;
    fired = true;
    caller->CallMinion(facingRight);
}

bool EnemyAttackCaller::ShotStillFlying() const {
    return current == Kind::Shot && fired && range && range->isAttacking();
}

void EnemyAttackCaller::Finish() {
    // The shot was begun by Action but its event never came, so it is ended here.
    if (current == Kind::Shot && !fired && range) range->EndAttack();
    if (current == Kind::Call && !enemy->allowCheckAttack) enemy->AllowCheckAttack();
    // Only ATTACK is replaced; a state set by something else during the attack is kept.
    if (enemy->enemyState == ENEMYSTATE::ATTACK) enemy->SetEnemyState(ENEMYSTATE::WALK);
    current = Kind::None;
}

void EnemyAttackCaller::Describe(platform::FieldVisitor& v) {
    v.Field("attackDuration", attackDuration);
    v.Field("callDuration", callDuration);
    v.Field("facePlayer", facePlayer);
}
