#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

class EnemyCallMinion;
class EnemyRangeAttack;
class EnemyThrowAttack;
class SmartEnemyGrounded;

// Starts the attacks that the ground enemy's own check leaves alone: the shots of a RANGE enemy, the
// throws of a THROW enemy and the calls of any enemy that summons minions. Once the enemy has noticed the
// player and walks free, and the attack allows it with the player in reach, the enemy turns to the
// player, the attack is begun and its animation started; the clip's event (AnimShoot, AnimThrow,
// AnimCallMinion) makes the shot, the throw or the call. The enemy stands in ATTACK meanwhile and walks
// on when the attack's time is up. An animation that never reaches its event (cut short, or missing)
// costs the attack, not the enemy: the time runs out all the same.
class EnemyAttackCaller : public platform::Component {
public:
    float attackDuration = 1;  // seconds a shot or a throw holds the enemy
    float callDuration = 1.5f; // seconds a minion call holds it
    bool facePlayer = true;    // turn to the player before attacking

    enum class Kind { None, Shot, Throw, Call };

    Kind pending() const { return current; }
    // Clip events.
    void AnimShoot();
    void AnimThrow();
    void AnimCallMinion();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool Ready() const;
    void Begin(Kind kind, const char* trigger);
    void TurnToPlayer();
    void Finish();
    bool ShotStillFlying() const;

    platform::Ref<SmartEnemyGrounded> enemy;
    platform::Ref<EnemyRangeAttack> range;
    platform::Ref<EnemyThrowAttack> thrower;
    platform::Ref<EnemyCallMinion> caller;
    Kind current = Kind::None;
    bool fired = false;
    bool facingRight = false;
    float endTime = 0;
};
