/*
 * Gives an enemy a gun whose shots are rays that strike at once. A caller tests AllowAction and
 * CheckPlayer, marks the start with Action and then calls Shoot, which runs FireCo to fire one or
 * two rays through FireOnce. Action stamps the time that AllowAction measures from, so without it
 * the rate limit would not restart. The attacking flag rises in Action and falls in EndAttack or
 * when FireCo ends.
 */
#include "enemies/EnemyRangeAttack.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
namespace Physics2D = platform::Physics2D;

REGISTER_COMPONENT(EnemyRangeAttack);

namespace {

GameObject* TakeEffect(const platform::TemplateRef& effect, Vector3 at) {
    if (effect.empty()) return nullptr;
    GameObject* copy = SpawnSystemHelper::GetNextObject(effect, true);
    if (copy) copy->transform()->SetPosition(at);
    return copy;
}

// Turns the copy about z to match the direction: {1, 0} gives 0 degrees and {-1, 0} gives 180.
void PointAlong(GameObject* copy, Vector2 direction) {
    if (!copy) return;
    const float degrees = std::atan2(direction.y, direction.x) * platform::Mathf::Rad2Deg;
    copy->transform()->SetEulerAngles({0, 0, degrees});
}

} // namespace

// An unset point falls back to the enemy's own position.
Vector3 EnemyRangeAttack::PositionOf(const platform::Ref<GameObject>& point) const {
    return (point ? point.Get() : gameObject())->transform()->position();
}

Vector3 EnemyRangeAttack::firePosition() const {
    return PositionOf(firePoint);
}

bool EnemyRangeAttack::AllowAction() const {
    return platform::Time::Now() - lastShoot > shootingRate;
}

// The facing is ignored because the circle reaches both sides; a collider counts only if it
// carries ICanTakeDamage.
bool EnemyRangeAttack::CheckPlayer(bool) {
    for (auto* collider :
         Physics2D::OverlapCircleAll(Vector2(PositionOf(checkPoint)), detectDistance, enemyLayer))
        if (collider->GetComponent<ICanTakeDamage>()) return true;
    return false;
}

void EnemyRangeAttack::Action() {
    attacking = true;
    lastShoot = platform::Time::Now();
}

void EnemyRangeAttack::EndAttack() {
    attacking = false;
}

// Neither the rate nor the attacking flag is tested here, so the caller must do that first.
void EnemyRangeAttack::Shoot(bool isFacingRight) {
    StartCoroutine(FireCo(isFacingRight));
}

platform::Routine EnemyRangeAttack::FireCo(bool isFacingRight) {
    // The direction is fixed for the whole burst, while FireOnce reads the muzzle position again
    // for each shot.
    const Vector2 direction = isFacingRight ? Vector2{1, 0} : Vector2{-1, 0};
    const int shots = dualShot ? 2 : 1;
    for (int shot = 0; shot < shots; ++shot) {
        FireOnce(direction);
        // With a delay of 0.1, shots leave at 0 and 0.1 seconds and the flag falls at about 0.2.
        if (dualShot) co_await platform::WaitSeconds(fireSecondGunDelay);
    }
    attacking = false;
}

void EnemyRangeAttack::FireOnce(Vector2 direction) {
    const Vector3 muzzle = firePosition();
    const auto hit = Physics2D::Raycast(Vector2(muzzle), direction, range, enemyLayer);

    PointAlong(TakeEffect(muzzleTracerFX, muzzle), direction);
    if (GameObject* flash = TakeEffect(muzzleFX, muzzle)) {
        PointAlong(flash, direction);
        // The flash stays at the muzzle while the gun moves.
        if (firePoint) flash->transform()->SetParent(firePoint->transform(), true);
    }
    // Unlike the muzzle effects, the shell is put at depth 0 and is not turned along the shot.
    if (!shellFX.empty()) {
        const Vector3 shell = PositionOf(shellPoint);
        TakeEffect(shellFX, Vector3{shell.x, shell.y, 0});
    }
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    SoundManager::PlaySfx(shellSound, shellSoundVolume);

    // Effects and sounds have already played, so a miss looks and sounds like a hit.
    if (!hit) return;
    // Only the ray's one hit counts: a collider without ICanTakeDamage uses up the shot. Damage of
    // 30 lands as 27 to 30, with no push.
    if (auto* victim = hit.collider->GetComponent<ICanTakeDamage>())
        victim->TakeDamage(platform::Random::Range(0.9f * damage, damage), Vector2{0, 0}, hit.point,
                           gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
}

void EnemyRangeAttack::Describe(platform::FieldVisitor& v) {
    v.Field("enemyLayer", enemyLayer);
    v.Field("checkPoint", checkPoint);
    v.Field("firePoint", firePoint);
    platform::DescribeClip(v, "soundShoot", soundShoot);
    v.Field("soundShootVolume", soundShootVolume);
    v.Field("damage", damage);
    v.Field("detectDistance", detectDistance);
    v.Field("shootingRate", shootingRate);
    v.Field("shellFX", shellFX);
    v.Field("shellPoint", shellPoint);
    platform::DescribeClip(v, "shellSound", shellSound);
    v.Field("shellSoundVolume", shellSoundVolume);
    v.Field("muzzleTracerFX", muzzleTracerFX);
    v.Field("muzzleFX", muzzleFX);
    v.Field("dualShot", dualShot);
    v.Field("fireSecondGunDelay", fireSecondGunDelay);
}
