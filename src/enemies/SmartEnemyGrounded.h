#pragma once

#include "enemies/Enemy.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

#include <string_view>

class EnemyMeleeAttack;
class SpawnItemHelper;

// The ground enemy: each frame it heads straight for the player in both axes (no collision; the level
// keeps it where it belongs), turns the way it walks, looks for the player ahead, swings when the player
// is in reach, staggers back when hit and plays out its death before it disappears.
//
// Clip events it answers: AnimMeleeAttackStart, AnimMeleeAttackEnd, CallMinion, AllowCheckAttack, ShowUp,
// StunManuallyOn, StunManuallyOff.
class SmartEnemyGrounded : public Enemy {
public:
    float velocityXSmoothing = 0; // state of the horizontal speed smoothing
    bool allowCheckAttack = true;
    platform::Ref<EnemyMeleeAttack> meleeAttack;
    platform::Ref<SpawnItemHelper> spawnItem;
    platform::Vector2 finalSpeed; // velocity of this frame, world units per second

    // How quickly the horizontal speed follows the chase speed.
    static constexpr float smoothTime = 0.1f;

    bool isDead() const { return dead; }
    // Noticed the player during play, walking, not stunned, frozen or shocked: the moments every
    // attack of its own (a swing, a shot, a throw, a call, a rush) may begin, so none cuts into another.
    bool IsFreeToAct() const;
    // True at a turn of exactly 180 degrees about the vertical axis: the enemy walks and looks to the
    // right there, its art being drawn facing left. Enemy::isFacingRight() reads the other way and is
    // the one handed to detection and the melee check.
    bool isFacingRight() const;
    void Flip();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void DetectPlayer(float delayChase) override;
    void Hit(platform::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
    void KnockBack(platform::Vector2 force, float stunningTime) override;
    void Die() override;
    void Stun(float time) override;
    void StunManuallyOn() override;
    void StunManuallyOff() override;

    // Hooks called by the enemy's animation clips.
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void CallMinion();
    void AllowCheckAttack();
    void ShowUp();

    void SetForce(float x, float y) { finalSpeed = {x, y}; }

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void CheckAttack();
    void PushBack(platform::Vector2 force);
    void Shock();
    platform::Routine StunCo(float time);
    platform::Routine DisableEnemy(float delay);
    platform::Routine AnimateY();

    bool dead = false;
};
