/*
 * Flies a pooled shot from activation to its end. OnEnable restarts the clock, Update moves the
 * shot outward or back to its owner, and the contact handlers inherited from Projectile deal
 * damage. Hits, being shot down and running out of time end in DestroyProjectile; a catch by the
 * owner only switches the object off. Since the end deactivates rather than destroys, state left
 * from one flight must be reset for the next.
 */
#include "player/SimpleProjectile.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "world/SpawnSystemHelper.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(SimpleProjectile);

void SimpleProjectile::OnEnable() {
    timeToLiveCounter = timeToLive;
    // A pooled copy that came back on its last flight starts outward again.
    comeBackToPlayer = false;
}

void SimpleProjectile::Start() {
    ShowLook();
    // Being on the level's listener list is what lets the stop-moving events reach isStop.
    if (auto* level = GameManager::Instance()) level->listeners.emplace_back(static_cast<IListener*>(this));
}

// A pooled copy is armed anew after its first start, maybe as the other kind.
void SimpleProjectile::OnInitialized() {
    // Before the first Start there is nothing to do here, because Start applies the look itself.
    if (startCalled()) ShowLook();
}

void SimpleProjectile::ShowLook() {
    if (GameObject* normal = NormalFX.Get()) normal->SetActive(!Explosion);
    if (GameObject* dart = DartFX.Get()) dart->SetActive(Explosion);
}

void SimpleProjectile::Update() {
    // Returning before the countdown freezes the remaining lifetime along with the movement.
    if (isStop) return;
    // FlyBack uses destroyParent without a check, so it has to be filled in before that call.
    if (!destroyParent) destroyParent.Reset(gameObject());

    timeToLiveCounter -= platform::Time::deltaTime;
    if (timeToLiveCounter <= 0) {
        // The counter stays at or below zero on the way back, so this branch is taken again each
        // frame and the return has no time limit.
        if (Explosion && CanGoBackOwner) {
            comeBackToPlayer = true;
        } else {
            DestroyProjectile();
            return;
        }
    }

    const float dt = platform::Time::deltaTime;
    if (!comeBackToPlayer) {
        // Only the launcher's horizontal motion carries over: a shot fired while jumping still flies level.
        transform()->Translate({(Direction.x + InitialVelocity.x) * Speed * dt, Direction.y * Speed * dt, 0});
        return;
    }
    FlyBack();
}

void SimpleProjectile::FlyBack() {
    GameObject* owner = Owner.Get();
    // With nobody to return to, the flight is simply over.
    if (!owner) {
        DestroyProjectile();
        return;
    }
    platform::Transform* mover = destroyParent->transform();
    const Vector2 from = mover->position().XY();
    const Vector2 to = owner->transform()->position().XY();
    const Vector2 gap = to - from;
    const float step = Speed * platform::Time::deltaTime;
    const float distance = gap.Magnitude();
    // At Speed 3 and a frame of 0.02 s the step is 0.06; with a gap of 0.6 the shot covers a tenth
    // of it. Once the gap fits in one step it lands exactly on the owner, which prevents
    // overshooting and a division by zero.
    if (distance > step) {
        const Vector2 at = from + gap * (step / distance);
        mover->SetPosition({at.x, at.y, 0});
        return;
    }
    // Back in the owner's hands: caught, not exploded on them.
    mover->SetPosition({to.x, to.y, 0});
    destroyParent->SetActive(false);
}

void SimpleProjectile::OnCollideTakeDamage(platform::Collider2D*, ICanTakeDamage* target) {
    // Zero means no damage was given at launch: 0 yields the shot's own Damage, 30 by default,
    // while 45 would replace it.
    const float damage = NewDamage == 0 ? static_cast<float>(Damage) : NewDamage;
    target->TakeDamage(damage, Vector2{0, 0}, transform()->position().XY(), Instigator(), BODYPART::NONE,
                       Effect(), WEAPON_EFFECT::NONE);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(platform::Collider2D*) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

// The amount is ignored, so a single hit of whatever strength ends the shot. The active check
// keeps a second hit from spawning the end effects twice.
void SimpleProjectile::TakeDamage(float, Vector2, Vector2, GameObject*, BODYPART, const WeaponEffect*,
                                  WEAPON_EFFECT) {
    if (!gameObject()->activeInHierarchy()) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

// A contact can arrive before the first Update has filled in destroyParent, hence the fallback to
// the projectile's own object.
GameObject* SimpleProjectile::Ending() const {
    if (GameObject* parent = destroyParent.Get()) return parent;
    return gameObject();
}

void SimpleProjectile::DestroyProjectile() {
    const Vector3 at = transform()->position();
    if (GameObject* effect = SpawnSystemHelper::GetNextObject(DestroyEffect, true))
        effect->transform()->SetPosition(at);
    // The pooled effect accompanies every ending that comes through here, the explosion only shots
    // launched as exploding.
    if (Explosion && ExplosionObj) platform::Instantiate(ExplosionObj, at, platform::Quaternion::Identity());
    Ending()->SetActive(false);
}

void SimpleProjectile::Describe(platform::FieldVisitor& visitor) {
    Projectile::Describe(visitor);
    visitor.Field("Damage", Damage);
    visitor.Field("DestroyEffect", DestroyEffect);
    visitor.Field("timeToLive", timeToLive);
    platform::DescribeClip(visitor, "soundHitEnemy", soundHitEnemy);
    visitor.Field("soundHitEnemyVolume", soundHitEnemyVolume);
    platform::DescribeClip(visitor, "soundHitNothing", soundHitNothing);
    visitor.Field("soundHitNothingVolume", soundHitNothingVolume);
    visitor.Field("ExplosionObj", ExplosionObj);
    visitor.Field("NormalFX", NormalFX);
    visitor.Field("DartFX", DartFX);
    visitor.Field("destroyParent", destroyParent);
}
