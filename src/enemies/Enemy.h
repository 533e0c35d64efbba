#pragma once

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "enemies/EnemyEnums.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Roster.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>
#include <vector>

namespace platform {
class Animator;
class GameObject;
} // namespace platform

class CheckTargetHelper;
class HealthBarEnemyNew;

// What every enemy shares: health and the damage intake, the floating number, hit and blood effects, its
// health bar, the elemental effects with their timers, how it enters the level, how it dies, and how it
// reacts to the level's events. Movement and attacks belong to the ground enemy built on it.
class Enemy : public platform::Component,
              public ICanTakeDamage,
              public IListener,
              public platform::Roster<Enemy> {
public:
    // Settings of the template.
    float walkSpeed = 3;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::WALK_LEFT;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::NONE;
    float spawnDelay = 1; // seconds under ground when burrowing up
    int health = 100;
    platform::TemplateRef dieFX;                    // a new copy where it dies
    platform::TemplateRef hitFX;                    // pooled, at the hit point
    platform::TemplateRef disableFX;                // pooled, where the dead enemy disappears
    platform::TemplateRef bloodPuddleFX;            // pooled, around the enemy
    std::vector<platform::TemplateRef> explosionFX; // pooled, of a blow-up death
    platform::Vector2 randomHitPoint{0.2f, 0.2f};
    platform::Vector2 randomBloodPuddlePoint{0.5f, 0.25f};
    platform::Vector2 healthBarOffset{0, 1.5f}; // also where floating numbers rise from
    ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
    bool canBeFreeze = true;
    bool canBeBurn = true;
    bool canBePoison = true;
    bool canBeShock = true;
    platform::TemplateRef dieFrozenFX; // pooled, at the last hit point of a frozen enemy that dies
    float resistPoisonPercent = 10;
    float timeShocking = 2;
    float soundHitVol = 0.5f;
    float soundDieVol = 0.5f;
    float soundSpawnVol = 0.5f;
    float soundShowUpVol = 0.7f;
    std::vector<platform::AudioClipPtr> soundHit;
    std::vector<platform::AudioClipPtr> soundDie;
    std::vector<platform::AudioClipPtr> soundShowUp;
    std::vector<platform::AudioClipPtr> soundSpawn;
    bool isStunning = false;
    bool isPlayerDetected = false;
    float delayChasePlayerWhenDetect = 1;

    // Run-time state.
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    float damageBurningPerFrame = 0;
    float damagePoisonPerSecond = 0;
    float damageShockingPerFrame = 0;
    int currentHealth = 0;
    platform::Vector2 hitPos;
    platform::Vector2 knockBackForce; // of the last hit, pointing away from whoever dealt it
    platform::Ref<HealthBarEnemyNew> healthBar;
    platform::Ref<platform::Animator> anim; // looked up on first use when unset
    float moveSpeed = 0;
    platform::Ref<CheckTargetHelper> checkTarget;

    // Takes part in the level: from enabling until it dies or the level is lost.
    bool isPlaying() const { return playing; }
    // True at a turn of 0 degrees about the vertical axis (the ground enemy's own property reads the
    // other way; each is used where the game rules say).
    bool isFacingRight() const;

    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;
    void IGameOver() override;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}

    virtual void DetectPlayer(float delayChase);
    virtual void Hit(platform::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock);
    virtual void KnockBack(platform::Vector2, float) {}
    virtual void Die();
    // The instigator of the effect operations is accepted for callers' sake and not used.
    virtual void Freeze(float time, platform::GameObject* instigator);
    virtual void Lighting(float time, platform::GameObject* instigator);
    virtual void Burning(float damage, platform::GameObject* instigator);
    virtual void Poison(float damage, float time, platform::GameObject* instigator);
    virtual void Shoking(float damage, platform::GameObject* instigator);
    virtual void Stun(float) {}
    virtual void StunManuallyOn() {}
    virtual void StunManuallyOff() {}

    // The wave spawner makes a fresh enemy burrow up, whatever its template says.
    void SpawnUp();
    void FinishSpawning();
    void CheckDamagePerFrame(float damage);

    void AnimSetTrigger(std::string_view name);
    void AnimSetBool(std::string_view name, bool value);
    void AnimSetFloat(std::string_view name, float value);

    void SetStartBehavior(STARTBEHAVIOR value) { startBehavior = value; }
    void SetEnemyState(ENEMYSTATE value) { enemyState = value; }
    void SetEnemyEffect(ENEMYEFFECT value) { enemyEffect = value; }
    void UnShock();
    void BurnOut();
    void UnFreeze();
    void UnLighting();
    void PoisonEnd();

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

protected:
    platform::Routine UnFreezeCo(float time);
    platform::Routine UnLightingCo(float time);
    platform::Routine BurnOutCo(float time);
    platform::Routine PoisonCo(float time);
    platform::Routine UnShockCo();
    platform::Routine DelayBeforeChasePlayer(float delayChase);

    bool FindAnimator();
    void UpdateHealthBar();
    void ShowDamageNumber(int damage);
    void PlaceBloodAround(float spread);
    void PlaceExplosions();

    bool playing = false;
    bool struckBeforeStart = false; // hit between its switch-on and its start, which keeps that health
};
