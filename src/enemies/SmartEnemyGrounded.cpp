/*
 * Drives a walking enemy from chase to death. Update feeds the animator and looks for the player;
 * LateUpdate then works out finalSpeed, moves the enemy and may begin a melee swing through
 * CheckAttack. Pushes write into the same finalSpeed, so the chase smoothing absorbs them.
 * Animation clips call back by name into the hooks set up in Awake, which land the blow, lift the
 * attack hold or switch a stun. The enemyState, isStunning and allowCheckAttack values decide
 * between them whether it may move or attack.
 */
#include "enemies/SmartEnemyGrounded.h"

#include "core/GameManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/SpawnItemHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>
#include <limits>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(SmartEnemyGrounded);

namespace {

bool LevelIsPlaying() {
    auto* level = GameManager::Instance();
    return level && level->State == GameState::Playing;
}

} // namespace

bool SmartEnemyGrounded::IsFreeToAct() const {
    auto* level = GameManager::Instance();
    if (!level || level->State != GameState::Playing) return false;
    // CallMinion clears allowCheckAttack, so a call under way holds back other attacks until the
    // AllowCheckAttack hook runs.
    return isPlaying() && !isDead() && isPlayerDetected && allowCheckAttack && !isStunning &&
           enemyState == ENEMYSTATE::WALK && enemyEffect != ENEMYEFFECT::FREEZE &&
           enemyEffect != ENEMYEFFECT::SHOKING;
}

bool SmartEnemyGrounded::isFacingRight() const {
    return transform()->localEulerAngles().y == 180;
}

// The base reading is the opposite of this class's own, so it names the side to turn to: at 0
// degrees it is true and the angle becomes 180. The values must stay exactly 0 and 180, since
// isFacingRight compares with ==.
void SmartEnemyGrounded::Flip() {
    Vector3 angles = transform()->localEulerAngles();
    angles.y = Enemy::isFacingRight() ? 180.0f : 0.0f;
    transform()->SetLocalEulerAngles(angles);
}

void SmartEnemyGrounded::Awake() {
    // These strings are the names the clips call, so renaming one here means renaming the clip
    // event too.
    RegisterHook("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart);
    RegisterHook("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd);
    RegisterHook("CallMinion", &SmartEnemyGrounded::CallMinion);
    RegisterHook("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack);
    RegisterHook("ShowUp", &SmartEnemyGrounded::ShowUp);
    RegisterHook("StunManuallyOn", [this] { StunManuallyOn(); });
    RegisterHook("StunManuallyOff", [this] { StunManuallyOff(); });
}

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    // An enemy already in DEATH gets playing = false, which makes LateUpdate and Hit return at
    // once.
    playing = enemyState != ENEMYSTATE::DEATH;
    meleeAttack.Reset(GetComponent<EnemyMeleeAttack>());
    if (meleeAttack && meleeAttack->MeleeObj)
        meleeAttack->MeleeObj->SetActive(attackType == ATTACKTYPE::MELEE);
    spawnItem.Reset(GetComponent<SpawnItemHelper>());
}

void SmartEnemyGrounded::Update() {
    Enemy::Update();
    // finalSpeed was last written by the previous LateUpdate or by a push since then, so the
    // animation follows the last move.
    AnimSetFloat("speed", finalSpeed.x != 0 ? 1.0f : 0.0f);
    AnimSetBool("isRunning", std::fabs(finalSpeed.x) > walkSpeed);
    AnimSetBool("isStunning", isStunning);
    // Looking for the player goes on after the first sighting, so DetectPlayer can be called on
    // many frames in a row.
    if (enemyState == ENEMYSTATE::WALK && LevelIsPlaying() && checkTarget) {
        if (checkTarget->CheckTarget(Enemy::isFacingRight() ? 1 : -1))
            DetectPlayer(delayChasePlayerWhenDetect);
    }
}

// After every object's frame step, so the hits and effects of this frame are seen before the move.
void SmartEnemyGrounded::LateUpdate() {
    // A shocked enemy leaves here with finalSpeed untouched and resumes from it, whereas a freeze
    // sets it to zero further down.
    if (!LevelIsPlaying() || !playing || enemyEffect == ENEMYEFFECT::SHOKING) return;
    PlayerController* player = GameManager::Instance()->Player.Get();
    if (!player) return;

    const Vector2 toPlayer = Vector2(player->transform()->position()) - Vector2(transform()->position());
    const float distance = toPlayer.Magnitude();
    // Standing on the player gives no direction, and the zero vector avoids a division by zero. A
    // player 3 right and 4 up is 5 away, so dir is (0.6, 0.8).
    const Vector2 dir = distance > 1e-5f ? toPlayer / distance : Vector2{};
    const float dt = platform::Time::deltaTime;

    // The smoothing starts from the speed of the last frame, a push included, and keeps its state through
    // stops: the enemy slides back from a push and picks up speed again after standing.
    finalSpeed.x = platform::Mathf::SmoothDamp(finalSpeed.x, dir.x * moveSpeed, velocityXSmoothing,
                                               smoothTime, std::numeric_limits<float>::infinity(), dt);
    // The vertical speed is set outright rather than smoothed, so the y part of a push is
    // overwritten before it can move the enemy.
    finalSpeed.y = dir.y * moveSpeed;
    // This also discards a push that arrives while the enemy is stunned, frozen or in a state
    // other than WALK.
    if (enemyEffect == ENEMYEFFECT::FREEZE || enemyState != ENEMYSTATE::WALK || isStunning) finalSpeed = {};

    // A speed of zero matches neither test, so a standing enemy keeps its facing.
    if (finalSpeed.x > 0 && !isFacingRight()) Flip();
    if (finalSpeed.x < 0 && isFacingRight()) Flip();
    transform()->Translate(Vector3{finalSpeed.x * dt, finalSpeed.y * dt, 0});

    if (playing && isPlayerDetected && allowCheckAttack && enemyEffect != ENEMYEFFECT::FREEZE) CheckAttack();
}

// Only melee enemies attack here; shots, throws and calls have their own caller.
void SmartEnemyGrounded::CheckAttack() {
    if (attackType != ATTACKTYPE::MELEE || !meleeAttack) return;
    // The wait also delays the return to WALK below. After a swing at time 10 with a meleeRate of
    // 1, this method leaves the state at ATTACK until the clock passes 11, then swings again or
    // lets the enemy walk.
    if (!(platform::Time::Now() - meleeAttack->lastShoot > meleeAttack->meleeRate)) return;
    if (meleeAttack->CheckPlayer(Enemy::isFacingRight())) {
        // Leaving WALK makes LateUpdate hold the enemy still during the swing. No damage is dealt
        // here; that waits for the clip to call AnimMeleeAttackStart.
        enemyState = ENEMYSTATE::ATTACK;
        meleeAttack->lastShoot = platform::Time::Now();
        AnimSetTrigger("melee");
    } else if (!meleeAttack->isAttacking() && enemyState == ENEMYSTATE::ATTACK) {
        enemyState = ENEMYSTATE::WALK;
    }
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    Enemy::DetectPlayer(delayChase);
}

// A stunned enemy takes the damage but does not flinch.
void SmartEnemyGrounded::Hit(Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) {
    if (!playing || isStunning) return;
    // The base gets false for all three reactions because they are chosen below.
    Enemy::Hit(force, false, false, false);
    if (dead) return;
    AnimSetTrigger("hit");
    if (spawnItem && spawnItem->spawnWhenHit) spawnItem->Spawn();
    // A knock-down hit gets neither push nor shock, and a push takes precedence over a shock.
    if (knockDownRagdoll) return;
    if (pushBack)
        PushBack(force);
    else if (shock)
        Shock();
}

// The force is taken directly as a velocity, and the stun time is ignored. LateUpdate then eases x
// back to the chase speed: a push of 5 against a chase of -2 slides through 0 before the enemy
// advances again.
void SmartEnemyGrounded::KnockBack(Vector2 force, float) {
    finalSpeed = force;
}

void SmartEnemyGrounded::PushBack(Vector2 force) {
    finalSpeed = force;
    if (dead) Die();
}

void SmartEnemyGrounded::Shock() {
    if (dead) Die();
}

void SmartEnemyGrounded::Stun(float time) {
    StartCoroutine(StunCo(time));
}

// Raising isStunning is what stops the enemy, since LateUpdate zeroes its speed while the flag is
// up.
platform::Routine SmartEnemyGrounded::StunCo(float time) {
    AnimSetTrigger("stun");
    isStunning = true;
    co_await platform::WaitSeconds(time);
    isStunning = false;
}

// Uses the same flag as a timed stun but starts no timer, so it lasts until something clears the
// flag.
void SmartEnemyGrounded::StunManuallyOn() {
    AnimSetTrigger("stun");
    isStunning = true;
}

void SmartEnemyGrounded::StunManuallyOff() {
    isStunning = false;
}

void SmartEnemyGrounded::Die() {
    // Death runs once; a second pass would spawn the death item again.
    if (dead) return;
    Enemy::Die();
    dead = true;
    CancelInvoke(); // a pending FinishSpawning among them
    for (auto* box : GetComponentsInChildren<platform::BoxCollider2D>(true)) box->SetEnabled(false);
    if (spawnItem && spawnItem->spawnWhenDie) spawnItem->Spawn();
    AnimSetBool("isDead", true);
    if (enemyEffect == ENEMYEFFECT::BURNING) return; // it goes when the fire is out
    // These deaths vanish immediately, without waiting for the death clip or showing disableFX.
    if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
        gameObject()->SetActive(false);
        return;
    }
    // Must come before DisableEnemy starts, or it would stop that routine too and the body would
    // stay. Without an animator the delay is 0.
    StopAllCoroutines();
    StartCoroutine(DisableEnemy(FindAnimator() ? anim->GetClipLength("Die") : 0.0f));
}

platform::Routine SmartEnemyGrounded::DisableEnemy(float delay) {
    co_await platform::WaitSeconds(delay);
    if (!disableFX.empty()) {
        if (GameObject* effect = SpawnSystemHelper::GetNextObject(disableFX, true)) {
            // At (4, 1) the effect appears at (3.5, 1.5) when the enemy faces right and at (4.5,
            // 1.5) when it faces left.
            const Vector3 here = transform()->position();
            // Behind the body as it lies.
            const float dx = isFacingRight() ? -0.5f : 0.5f;
            effect->transform()->SetPosition(Vector3{here.x + dx, here.y + 0.5f, here.z});
        }
    }
    gameObject()->SetActive(false);
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (meleeAttack) meleeAttack->Check4Hit();
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (meleeAttack) meleeAttack->EndCheck4Hit();
}

// Two holds are set: ATTACK stops the walking and the cleared flag stops new attacks.
// AllowCheckAttack lifts only the second and leaves enemyState as it is.
void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    enemyState = ENEMYSTATE::ATTACK;
    allowCheckAttack = false;
}

void SmartEnemyGrounded::AllowCheckAttack() {
    allowCheckAttack = true;
}

void SmartEnemyGrounded::ShowUp() {
    StartCoroutine(AnimateY());
}

// The picture hops as the enemy clears the ground. Each phase sets the height before its time grows, so
// it ends one step short of where it was heading.
platform::Routine SmartEnemyGrounded::AnimateY() {
    // Only this child moves, so the enemy's own position, which the chase uses, is unaffected.
    platform::Transform* image = transform()->Find("Image");
    if (!image) co_return;
    const float startY = image->localPosition().y;
    const float topY = startY + 0.5f;
    constexpr float duration = 0.1f;
    auto setY = [image](float y) {
        Vector3 p = image->localPosition();
        p.y = y;
        image->SetLocalPosition(p);
    };
    float elapsed = 0;
    // With frames of 0.04 seconds the rise shows offsets of 0, 0.2 and 0.4, and the fall 0.5, 0.3
    // and 0.1.
    while (elapsed < duration) {
        const float t = platform::Mathf::Clamp01(elapsed / duration);
        setY(startY + t * (topY - startY));
        elapsed += platform::Time::deltaTime;
        co_await platform::NextFrame();
    }
    elapsed = 0;
    while (elapsed < duration) {
        const float t = platform::Mathf::Clamp01(elapsed / duration);
        setY(topY + t * (startY - topY));
        elapsed += platform::Time::deltaTime;
        co_await platform::NextFrame();
    }
}

void SmartEnemyGrounded::Describe(platform::FieldVisitor& v) {
    // meleeAttack and spawnItem are not listed because Start finds them on the object itself.
    Enemy::Describe(v);
    v.Field("allowCheckAttack", allowCheckAttack);
}
