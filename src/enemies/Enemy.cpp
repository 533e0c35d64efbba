/*
 * Runs an enemy from its switch-on to its death: health, hits, elemental effects and the start of
 * a chase. Damage comes in through TakeDamage, through Update while the enemy burns or is shocked,
 * and through the ticks of PoisonCo; each path calls Die once health is down to zero. The field
 * enemyEffect holds the one effect in force: starting an effect sets it and starts a coroutine
 * that clears it later. Shots can land between OnEnable and Start, so struckBeforeStart tells
 * Start not to refill the health.
 */
#include "enemies/Enemy.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SpawnObjectOnDie.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Template.h"
#include "presentation/FloatingTextManager.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>
#include <string>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using platform::WaitSeconds;

REGISTER_COMPONENT(Enemy);

namespace {

// Where effects land around a point is only looks: it draws from the cosmetic stream, so an effect
// template left out of a level does not change the game that is played.
Vector2 Scatter(Vector2 around, Vector2 halfExtent) {
    // Each axis is drawn on its own, so the points fill a rectangle: a half extent of 0.5 around x
    // 3 gives 2.5 to 3.5.
    return {around.x + platform::CosmeticRandom::Range(-halfExtent.x, halfExtent.x),
            around.y + platform::CosmeticRandom::Range(-halfExtent.y, halfExtent.y)};
}

// An effect that is not set, or for which no copy is handed out, is skipped without a word.
void PlacePooled(const platform::TemplateRef& effect, Vector2 at) {
    if (effect.empty()) return;
    if (GameObject* copy = SpawnSystemHelper::GetNextObject(effect, true))
        copy->transform()->SetPosition(Vector3{at.x, at.y, 0});
}

} // namespace

// Only a yaw of exactly zero counts as facing right; any other angle is left.
bool Enemy::isFacingRight() const {
    return transform()->localEulerAngles().y == 0;
}

void Enemy::OnEnable() {
    // Its collider is live from the switch-on while its start waits for the next frame: a shot landing in
    // between must find the enemy at full health, not at none.
    if (!startCalled() && !struckBeforeStart) currentHealth = health;
    // Die takes the enemy off this list again.
    if (auto* level = GameManager::Instance()) level->AddListener(this);
    SoundManager::PlaySfx(soundShowUp, soundShowUpVol);
    playing = true;
}

void Enemy::Start() {
    // Full health (a wave may have raised it since the switch-on), unless it was struck meanwhile.
    if (!struckBeforeStart) currentHealth = health;
    // The walking pace is copied, so moveSpeed can change later while walkSpeed keeps the value
    // set for the enemy.
    moveSpeed = walkSpeed;
    healthBar.Reset(
        HealthBarEnemyNew::CreateFor(gameObject(), Vector3{healthBarOffset.x, healthBarOffset.y, 0}));
    if (struckBeforeStart) UpdateHealthBar(); // the bar comes now; the hit already happened
    FindAnimator();
    checkTarget.Reset(GetComponent<CheckTargetHelper>());
    if (enemyState == ENEMYSTATE::DEATH) return; // killed before its first frame: it stays dead
    switch (startBehavior) {
    // An enemy with no start behaviour walks at once, just as the two walking ones do.
    case STARTBEHAVIOR::NONE:
    case STARTBEHAVIOR::WALK_RIGHT:
    case STARTBEHAVIOR::WALK_LEFT:
        enemyState = ENEMYSTATE::WALK;
        break;
    case STARTBEHAVIOR::BURROWUP:
        SoundManager::PlaySfx(soundSpawn, soundSpawnVol);
        enemyState = ENEMYSTATE::SPAWNING;
        AnimSetTrigger("spawn");
        // The enemy stays in SPAWNING until the delay is over; FinishSpawning then checks that it
        // is still spawning.
        Invoke(&Enemy::FinishSpawning, spawnDelay);
        break;
    case STARTBEHAVIOR::PARACHUTE:
        break; // a level that drops enemies in brings its own way of landing them
    }
}

// Burning and shock damage is taken once per frame and is not scaled by the frame's length. The
// bar is mirrored every frame so that it follows the enemy's turns.
void Enemy::Update() {
    if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
    if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    if (healthBar) healthBar->MirrorWith(*transform());
}

void Enemy::FinishSpawning() {
    // The enemy may have died or the game may have ended during the delay, and neither state may
    // be turned back into walking.
    if (enemyState == ENEMYSTATE::SPAWNING && playing) enemyState = ENEMYSTATE::WALK;
}

void Enemy::SpawnUp() {
    AnimSetTrigger("showup");
    // Start is what acts on this value here, so set it before the enemy's first frame for the
    // burrowing start to run.
    startBehavior = STARTBEHAVIOR::BURROWUP;
}

// The fraction is cut off: 2.9 takes 2 health, and anything under 1 takes none. A dead enemy is
// left alone, so a fire that still burns on it does not call Die again.
void Enemy::CheckDamagePerFrame(float damage) {
    if (enemyState == ENEMYSTATE::DEATH) return;
    if (!startCalled()) struckBeforeStart = true;
    currentHealth -= static_cast<int>(damage);
    UpdateHealthBar();
    if (currentHealth <= 0) Die();
}

void Enemy::UpdateHealthBar() {
    // Both values are made floats because an integer division would give 0 for every health below
    // full; 30 of 100 gives 0.3. After a blow larger than the health left, the share passed on is
    // negative.
    if (healthBar) healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
}

void Enemy::ShowDamageNumber(int damage) {
    if (auto* texts = FloatingTextManager::Instance())
        texts->ShowText(std::to_string(damage), Vector2(transform()->position()), healthBarOffset,
                        platform::Color::Red(), -1);
}

// Takes the health first, then shows the number and the blood, and only then decides between
// death, an elemental effect and a plain hit. The hit point is kept in hitPos because Die places
// the frozen burst there.
void Enemy::TakeDamage(float damage, Vector2 force, Vector2 hitPoint, GameObject* instigator, BODYPART,
                       const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) {
    if (enemyState == ENEMYSTATE::DEATH) return;
    if (!startCalled()) struckBeforeStart = true;
    // Cut to whole points once, so the number shown is the health taken: 12.9 takes and shows 12.
    const int dealt = static_cast<int>(damage);
    hitPos = hitPoint;
    currentHealth -= dealt;
    ShowDamageNumber(dealt);

    const Vector2 here(transform()->position());
    // Only a hit from the left pushes right; one dealt from straight above or below pushes left.
    const float instigatorX = instigator ? instigator->transform()->position().x : here.x;
    // The sign of the given sideways force is ignored: an enemy at x 5 struck from x 2 with -3 is
    // pushed by +3. Without an instigator both x values are equal, so the push goes left. The
    // upward part passes unchanged.
    knockBackForce = {here.x > instigatorX ? std::fabs(force.x) : -std::fabs(force.x), force.y};

    // The effect is tested before the call as well, since the arguments are worked out first and
    // would draw random numbers for an effect that is not set.
    if (!hitFX.empty()) PlacePooled(hitFX, Scatter(hitPos, randomHitPoint));
    if (!bloodPuddleFX.empty()) PlacePooled(bloodPuddleFX, Scatter(here, randomBloodPuddlePoint));
    UpdateHealthBar();

    if (currentHealth <= 0) {
        // Must come before Die, which picks the explosion by this effect. It replaces a freeze, so
        // a frozen enemy that blows up leaves no frozen burst.
        if (dieBehavior == DIEBEHAVIOR::BLOWUP) enemyEffect = ENEMYEFFECT::EXPLOSION;
        Die();
        return;
    }

    // Without a weaponEffect a forceEffect is ignored too. With one, forceEffect replaces only the
    // kind; chances, times and poison damage still come from weaponEffect.
    if (weaponEffect) {
        const WEAPON_EFFECT effect =
            forceEffect != WEAPON_EFFECT::NONE ? forceEffect : weaponEffect->effectType;
        switch (effect) {
        case WEAPON_EFFECT::LIGHTING:
            // Lightning leaves the switch and goes on to Hit, so it still sounds and can push.
            Lighting(0.5f, instigator);
            break;
        case WEAPON_EFFECT::FREEZE:
            // A freeze hit never pushes or sounds, whether or not it takes.
            if (platform::Random::value() <= weaponEffect->freezeChance)
                Freeze(weaponEffect->freezeTime, instigator);
            return;
        case WEAPON_EFFECT::POISON:
            if (platform::Random::value() <= weaponEffect->poisonChance)
                Poison(weaponEffect->poisonDamagePerSec, weaponEffect->poisonTime, instigator);
            // A poison hit ends here as a freeze hit does, without push or sound, even when the
            // chance fails.
            return;
        case WEAPON_EFFECT::NONE:
            break;
        }
    }
    Hit(knockBackForce, true, false, false);
}

void Enemy::Hit(Vector2 force, bool, bool, bool) {
    SoundManager::PlaySfx(soundHit, soundHitVol);
    // The sound plays for every hit that gets here, but only enemies set to be knocked back are
    // moved.
    if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(force, 0);
}

void Enemy::Die() {
    // Cleared first, so that a spawn delay or a game over arriving later leaves the dead enemy as
    // it is.
    playing = false;
    if (auto* level = GameManager::Instance()) {
        level->RemoveListener(this);
        // The tally is the player's fight: the helicopter's parting salvo does not add to it.
        if (enemyState != ENEMYSTATE::DEATH && level->State == GameState::Playing) ++level->kills;
    }
    isPlayerDetected = false;
    // Set after the tally, which needs the old state: a call for an enemy already dead adds no
    // kill.
    enemyState = ENEMYSTATE::DEATH;

    if (auto* drop = GetComponent<SpawnObjectOnDie>()) drop->Spawn();
    const Vector3 here = transform()->position();
    // This effect is a new copy with the template's own rotation, while the other effects here
    // come from SpawnSystemHelper.
    if (auto effect = dieFX.Get()) platform::Instantiate(*effect, here, effect->Root().rotation);
    if (enemyEffect == ENEMYEFFECT::FREEZE && !dieFrozenFX.empty()) PlacePooled(dieFrozenFX, hitPos);

    if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
        // The limit is drawn anew on each pass and its upper bound is left out, so two to four
        // puddles appear, over twice the usual spread.
        if (!bloodPuddleFX.empty())
            for (int i = 0; i < platform::CosmeticRandom::Range(2, 5); ++i)
                PlacePooled(bloodPuddleFX, Scatter(Vector2(here), randomBloodPuddlePoint * 2));
        PlaceExplosions();
        return; // blown apart: no death cry
    }
    // Burning is left in force: BurnOutCo finds the enemy dead when its time is up and switches
    // the object off.
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
    SoundManager::PlaySfx(soundDie, soundDieVol);
}

void Enemy::PlaceExplosions() {
    if (explosionFX.empty()) return;
    const Vector3 here = transform()->position();
    // Drawn anew on each pass, so one or two explosions appear, each picked on its own from the
    // list.
    for (int i = 0; i < platform::CosmeticRandom::Range(1, 3); ++i) {
        const auto pick = platform::CosmeticRandom::Range(0, static_cast<int>(explosionFX.size()));
        // Asked for switched off, then moved, then switched on, so that whatever runs at the
        // switch-on already finds the copy at the enemy's position.
        GameObject* copy = SpawnSystemHelper::GetNextObject(explosionFX[static_cast<size_t>(pick)], false);
        if (!copy) continue;
        copy->transform()->SetPosition(here);
        copy->SetActive(true);
    }
}

void Enemy::IGameOver() {
    // A dead enemy has playing cleared, so its DEATH state is not replaced by IDLE.
    if (!playing) return;
    playing = false;
    enemyState = ENEMYSTATE::IDLE;
}

// Elemental effects: each looks at the effect in force first, may clear it, and only then asks whether
// this enemy can take its own effect at all.

void Enemy::Freeze(float time, GameObject*) {
    // A second freeze neither restarts nor lengthens the first.
    if (enemyEffect == ENEMYEFFECT::FREEZE) return;
    if (enemyEffect == ENEMYEFFECT::SHOKING || enemyEffect == ENEMYEFFECT::BURNING)
        enemyEffect = ENEMYEFFECT::NONE;
    // An enemy that cannot be frozen has still lost its shock or fire by now; a poison in force is
    // kept.
    if (!canBeFreeze) return;
    // Set before the coroutine starts, because UnFreezeCo gives up when the effect is not FREEZE.
    // The other effects keep the same order.
    enemyEffect = ENEMYEFFECT::FREEZE;
    StartCoroutine(UnFreezeCo(time));
}

// Lightning holds the enemy as a freeze does, even one that cannot be frozen, and looks different.
void Enemy::Lighting(float time, GameObject*) {
    if (enemyEffect == ENEMYEFFECT::FREEZE) return;
    // Shares the FREEZE value, so an enemy killed while held by lightning can also leave the
    // frozen burst.
    enemyEffect = ENEMYEFFECT::FREEZE;
    StartCoroutine(UnLightingCo(time));
}

void Enemy::Burning(float damage, GameObject*) {
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    // UnFreeze is used instead of a plain reset because it also switches the animator's freezing
    // flag off.
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
    if (!canBeBurn) return;
    // Update takes this amount each frame until BurnOutCo ends the fire after one second.
    damageBurningPerFrame = damage;
    enemyEffect = ENEMYEFFECT::BURNING;
    StartCoroutine(BurnOutCo(1));
}

void Enemy::Poison(float damage, float time, GameObject*) {
    // Fire keeps poison out, and a second poison neither adds to nor lengthens the first.
    if (enemyEffect == ENEMYEFFECT::BURNING || enemyEffect == ENEMYEFFECT::POISON) return;
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
    if (!canBePoison) return;
    // PoisonCo reads this field at every tick, so a change made while it runs counts from the next
    // tick on.
    damagePoisonPerSecond = damage;
    enemyEffect = ENEMYEFFECT::POISON;
    StartCoroutine(PoisonCo(time));
}

void Enemy::Shoking(float damage, GameObject*) {
    if (enemyEffect == ENEMYEFFECT::SHOKING) return;
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
    if (!canBeShock) return;
    // Update takes this amount each frame until UnShockCo ends the shock after timeShocking
    // seconds.
    damageShockingPerFrame = damage;
    enemyEffect = ENEMYEFFECT::SHOKING;
    StartCoroutine(UnShockCo());
}

void Enemy::UnFreeze() {
    // Another effect may have replaced the freeze before its time was up; the late call must not
    // clear that one. The other ending methods make the same test for their own effect.
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    enemyEffect = ENEMYEFFECT::NONE;
    AnimSetBool("isFreezing", false);
}

void Enemy::UnLighting() {
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    enemyEffect = ENEMYEFFECT::NONE;
    AnimSetBool("isLighting", false);
}

void Enemy::UnShock() {
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

// Clears the flag and the effect only while poison is in force, so a poison that fire has replaced
// does not put the fire out.
void Enemy::PoisonEnd() {
    if (enemyEffect != ENEMYEFFECT::POISON) return;
    AnimSetBool("isPoisoning", false);
    enemyEffect = ENEMYEFFECT::NONE;
}

platform::Routine Enemy::UnFreezeCo(float time) {
    AnimSetBool("isFreezing", true);
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    co_await WaitSeconds(time);
    UnFreeze();
}

platform::Routine Enemy::UnLightingCo(float time) {
    AnimSetBool("isLighting", true);
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    co_await WaitSeconds(time);
    UnLighting();
}

// Waits out the fire, then clears it. The enemy's state is read after the wait, so a death at any
// moment of the burning is noticed.
platform::Routine Enemy::BurnOutCo(float time) {
    if (enemyEffect == ENEMYEFFECT::BURNING) co_await WaitSeconds(time);
    // A burning enemy that died stays until the fire is out, then goes without a trace.
    if (enemyState == ENEMYSTATE::DEATH) {
        BurnOut();
        gameObject()->SetActive(false);
    }
    BurnOut();
}

// A poison that another effect replaced keeps ticking to its end; only the effect in force is cleared.
platform::Routine Enemy::PoisonCo(float time) {
    AnimSetBool("isPoisoning", true);
    if (enemyEffect != ENEMYEFFECT::POISON) co_return;
    // One tick per whole second, the first after a second: a time of 5 gives five ticks, 2.7 gives
    // two, and less than 1 gives none.
    for (int ticks = static_cast<int>(time); ticks > 0; --ticks) {
        co_await WaitSeconds(1);
        // Resistance lowers both ends of the draw: at 10 it lies between 80 and 90 percent, and a
        // drawn 85 turns a damage of 25 into 21.25, so 21 is taken. It changes health, so it uses
        // the game's random stream and not the cosmetic one.
        const float resisted = platform::Random::Range(90 - resistPoisonPercent, 100 - resistPoisonPercent);
        const int tick = static_cast<int>(damagePoisonPerSecond * resisted * 0.01f);
        currentHealth -= tick;
        UpdateHealthBar();
        ShowDamageNumber(tick);
        if (currentHealth <= 0) {
            // The poison is cleared before Die, while it is still the effect in force, so its
            // animation flag goes off as well.
            PoisonEnd();
            Die();
            co_return;
        }
    }
    if (enemyState == ENEMYSTATE::DEATH) {
        BurnOut();
        gameObject()->SetActive(false);
    }
    PoisonEnd();
}

platform::Routine Enemy::UnShockCo() {
    // A shock that is no longer in force needs no timer.
    if (enemyEffect != ENEMYEFFECT::SHOKING) co_return;
    co_await WaitSeconds(timeShocking);
    UnShock();
}

void Enemy::DetectPlayer(float delayChase) {
    if (!isPlayerDetected) StartCoroutine(DelayBeforeChasePlayer(delayChase));
}

// Waits at least one frame and until any stun is over before the player counts as detected. With a
// delay the enemy then stands idle for that time; without one it goes straight on. It walks
// afterwards unless it is attacking.
platform::Routine Enemy::DelayBeforeChasePlayer(float delayChase) {
    co_await platform::NextFrame();
    while (isStunning) co_await platform::NextFrame();
    isPlayerDetected = true;
    if (delayChase > 0) {
        enemyState = ENEMYSTATE::IDLE;
        co_await WaitSeconds(delayChase);
    }
    if (enemyState != ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
}

// Looks the animator up on first need, because a hit can arrive before Start has run. While none
// is found each call looks again, and the setters below do nothing.
bool Enemy::FindAnimator() {
    if (!anim) anim.Reset(GetComponent<platform::Animator>());
    return static_cast<bool>(anim);
}

void Enemy::AnimSetTrigger(std::string_view name) {
    if (FindAnimator()) anim->SetTrigger(name);
}

void Enemy::AnimSetBool(std::string_view name, bool value) {
    if (FindAnimator()) anim->SetBool(name, value);
}

void Enemy::AnimSetFloat(std::string_view name, float value) {
    if (FindAnimator()) anim->SetFloat(name, value);
}

// Values that only play produces, such as currentHealth, enemyEffect and hitPos, are left out,
// while enemyState, isStunning and isPlayerDetected are listed and so can be given a value from
// outside.
void Enemy::Describe(platform::FieldVisitor& v) {
    v.Field("walkSpeed", walkSpeed);
    v.Field("attackType", attackType);
    v.Field("startBehavior", startBehavior);
    v.Field("dieBehavior", dieBehavior);
    v.Field("hitBehavior", hitBehavior);
    v.Field("spawnDelay", spawnDelay);
    v.Field("health", health);
    v.Field("dieFX", dieFX);
    v.Field("hitFX", hitFX);
    v.Field("disableFX", disableFX);
    v.Field("bloodPuddleFX", bloodPuddleFX);
    v.Field("explosionFX", explosionFX);
    v.Field("randomHitPoint", randomHitPoint);
    v.Field("randomBloodPuddlePoint", randomBloodPuddlePoint);
    v.Field("healthBarOffset", healthBarOffset);
    v.Field("enemyState", enemyState);
    v.Field("canBeFreeze", canBeFreeze);
    v.Field("canBeBurn", canBeBurn);
    v.Field("canBePoison", canBePoison);
    v.Field("canBeShock", canBeShock);
    v.Field("dieFrozenFX", dieFrozenFX);
    v.Field("resistPoisonPercent", resistPoisonPercent);
    v.Field("timeShocking", timeShocking);
    v.Field("soundHitVol", soundHitVol);
    v.Field("soundDieVol", soundDieVol);
    v.Field("soundSpawnVol", soundSpawnVol);
    v.Field("soundShowUpVol", soundShowUpVol);
    platform::DescribeClips(v, "soundHit", soundHit);
    platform::DescribeClips(v, "soundDie", soundDie);
    platform::DescribeClips(v, "soundShowUp", soundShowUp);
    platform::DescribeClips(v, "soundSpawn", soundSpawn);
    v.Field("isStunning", isStunning);
    v.Field("isPlayerDetected", isPlayerDetected);
    v.Field("delayChasePlayerWhenDetect", delayChasePlayerWhenDetect);
}
