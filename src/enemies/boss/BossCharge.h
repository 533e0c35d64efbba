#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"

#include <string_view>

class SmartEnemyGrounded;

// A rush along the ground at the player. Once the enemy has noticed the player and the player stands in
// its lane at a middling distance, it stops and rears up (the "charge" trigger), then runs straight at
// where the player stood and a little past it (the bool "isCharging" is on meanwhile). The first thing of
// targetLayer it runs into is struck once, hard, and a player is thrown aside; the rush ends there. After
// every rush the enemy stands winded for recoverTime: the opening a player gets.
// The player sidesteps a rush by leaving the lane during the wind-up.
class BossCharge : public platform::Component {
public:
    enum class Phase { Ready, WindUp, Rush, Recover };

    platform::LayerMask targetLayer;
    platform::Ref<platform::GameObject> checkPoint; // centre of the strike circle; the enemy when unset
    float hitRadius = 0.9f;
    float minDistance = 3;     // nearer than this the fists do the work
    float maxDistance = 9;     // farther than this it walks on
    float maxHeightGap = 0.8f; // how far up or down the walking band the player may stand and be charged
    float chargeRate = 6;      // seconds from the end of one rush to the start of the next
    float windUpTime = 0.8f;
    float chargeSpeed = 9;
    float overshoot = 1.5f; // how far past the player's place the rush runs on
    float maxChargeTime = 1.5f;
    float recoverTime = 1.2f;
    float damage = 25;
    float knockBackSpeed = 8; // speed of the shove given to a struck player, falling to 0
    float knockBackTime = 0.3f;
    platform::AudioClipPtr soundWindUp;
    platform::AudioClipPtr soundImpact;
    float soundVolume = 0.8f;

    Phase phase() const { return current; }
    float lastChargeEnd = -999;

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool Ready() const;
    bool PlayerInLane(float& dx) const;
    void BeginWindUp(float dx);
    void Rush(float dt);
    void EndRush();
    void Finish();
    platform::Vector2 StrikeCentre() const;
    platform::Routine ShoveCo(platform::Ref<platform::GameObject> victim, float direction);

    platform::Ref<SmartEnemyGrounded> enemy;
    Phase current = Phase::Ready;
    float phaseEnd = 0;
    float direction = 1;
    float targetX = 0;
};
