/*
 * Declares the settings and running state of the escorted person. Hits arrive through TakeDamage,
 * while MoveToHelicopter turns the person from following to boarding; IsMoving and CurrentHealth
 * let other code read the state without changing it.
 */
#pragma once

#include "core/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Roster.h"
#include "platform/core/Vector.h"

#include <string_view>

namespace platform {
class Animator;
}
class HealthBarEnemyNew;

// The rescued person of escort levels: follows the player, can be hurt, and boards the helicopter at
// the finish.
class BabeFollower : public platform::Component,
                     public ICanTakeDamage,
                     public platform::Roster<BabeFollower> {
public:
    platform::Ref<platform::Animator> anim; // bool "isMoving"; triggers "hurt", "dead"
    float moveSpeed = 10;
    float stopDistance = 2;
    platform::AudioClipPtr soundHurt;
    platform::AudioClipPtr soundDie;
    int health = 100;
    platform::Vector2 healthBarOffset{0, 1.5f};
    platform::Ref<HealthBarEnemyNew> healthBar;
    bool moveToHelicopter = false;
    platform::Vector3 helicopterPos;

    // The finish point calls this once the player is aboard, with a point half a unit below its
    // own position, and then waits until this object is inactive or gone.
    void MoveToHelicopter(platform::Vector2 point);
    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;

    bool IsMoving() const { return isMoving; }
    float CurrentHealth() const { return currentHealth; }

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void FacePlayer(platform::Vector3 playerPosition);

    // A float, unlike `health`, because damage comes in as a float; CurrentHealth() returns it
    // unrounded.
    float currentHealth = 100;
    platform::Vector2 velocity;
    bool isMoving = false;
};
