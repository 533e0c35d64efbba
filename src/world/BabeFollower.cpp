/*
 * Moves an escorted character toward the player, or toward a helicopter point once
 * MoveToHelicopter has set one, and routes hits into its health bar, sounds and animator. Start
 * fills the health and makes the bar; Update then works as a small state machine on isMoving and
 * moveToHelicopter. Arrival at the helicopter switches the object off, and the finish point's
 * routine waits for that. Losing all health ends the level through GameManager.
 */
#include "world/BabeFollower.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"

#include <cmath>

REGISTER_COMPONENT(BabeFollower);

namespace {

// Ignores z, so a difference in depth does not count toward the stopping and boarding distances.
float PlanarDistance(platform::Vector3 a, platform::Vector3 b) {
    return platform::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

} // namespace

void BabeFollower::Start() {
    if (!anim) anim.Reset(GetComponent<platform::Animator>());
    currentHealth = static_cast<float>(health);
    const platform::Vector3 offset{healthBarOffset.x, healthBarOffset.y, 0};
    healthBar.Reset(HealthBarEnemyNew::CreateFor(gameObject(), offset));
}

void BabeFollower::Update() {
    auto* level = GameManager::Instance();
    PlayerController* player = level ? level->Player.Get() : nullptr;
    const platform::Vector3 own = transform()->position();
    // The player object is switched off once it has boarded; its last place still serves for facing.
    const bool hasPlayer = player != nullptr;
    const platform::Vector3 playerPosition = hasPlayer ? player->transform()->position() : own;

    // Starting needs half a unit more than stopping, so the follower does not flicker between the
    // two at the edge: with stopDistance 2 it sets off beyond 2.5 and halts below 2.
    if (!isMoving && !moveToHelicopter && hasPlayer &&
        PlanarDistance(own, playerPosition) > stopDistance + 0.5f)
        isMoving = true;

    if (isMoving && (moveToHelicopter || hasPlayer)) {
        const platform::Vector3 target = moveToHelicopter ? helicopterPos : playerPosition;
        platform::Vector3 direction = target - own;
        const float length = direction.Magnitude();
        // Standing on the target gives a length near zero; the zero vector avoids dividing by it.
        direction = length > 1e-5f ? direction / length : platform::Vector3{0, 0, 0};
        velocity = platform::Vector2{direction.x, direction.y} * moveSpeed;
        transform()->Translate(platform::Vector3{velocity.x, velocity.y, 0} * platform::Time::deltaTime);
        if (hasPlayer) FacePlayer(playerPosition);

        const platform::Vector3 now = transform()->position();
        if (moveToHelicopter) {
            // Boarding uses its own small radius, because halting at stopDistance would leave the
            // follower short of the helicopter.
            if (PlanarDistance(now, helicopterPos) < 0.2f) gameObject()->SetActive(false);
        } else if (PlanarDistance(now, playerPosition) < stopDistance) {
            isMoving = false;
        }
    }
    if (anim) anim->SetBool("isMoving", isMoving);
}

void BabeFollower::FacePlayer(platform::Vector3 playerPosition) {
    const float x = transform()->position().x;
    const bool facingRight = transform()->right().x > 0;
    // Turns only when the player is behind: at x 5 facing right with the player at x 3, y becomes
    // 180. Equal x keeps the present facing.
    if ((x > playerPosition.x && facingRight) || (x < playerPosition.x && !facingRight)) {
        platform::Vector3 euler = transform()->localEulerAngles();
        euler.y = facingRight ? 180.0f : 0.0f;
        transform()->SetLocalEulerAngles(euler);
    }
}

void BabeFollower::MoveToHelicopter(platform::Vector2 point) {
    helicopterPos = {point.x, point.y, 0};
    isMoving = true;
    moveToHelicopter = true;
}

void BabeFollower::TakeDamage(float damage, platform::Vector2, platform::Vector2, platform::GameObject*,
                              BODYPART, const WeaponEffect*, WEAPON_EFFECT) {
    currentHealth -= damage;
    // The bar takes a fraction: 30 damage from a full 100 passes 0.7.
    if (healthBar) healthBar->UpdateValue(currentHealth / static_cast<float>(health));
    if (currentHealth <= 0) {
        if (auto* level = GameManager::Instance()) level->GameOver();
        if (anim) anim->SetTrigger("dead");
        SoundManager::PlaySfx(soundDie);
    } else {
        if (anim) anim->SetTrigger("hurt");
        SoundManager::PlaySfx(soundHurt);
    }
}

void BabeFollower::Describe(platform::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("moveSpeed", moveSpeed);
    v.Field("stopDistance", stopDistance);
    platform::DescribeClip(v, "soundHurt", soundHurt);
    platform::DescribeClip(v, "soundDie", soundDie);
    v.Field("health", health);
    v.Field("healthBarOffset", healthBarOffset);
    v.Field("healthBar", healthBar);
    v.Field("moveToHelicopter", moveToHelicopter);
    v.Field("helicopterPos", helicopterPos);
}
