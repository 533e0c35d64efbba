/*
 * Flies a pooled arrow from launch to hit and back to the pool. OnEnable clears the last flight
 * and Init arms the new one; Update then sweeps the line from oldPos to the present position and
 * ends the flight on a hit, when time runs out or below the floor. Hit takes either the damage
 * path or the plain one, and both start the removal routine and try to stick the arrow. isHit
 * marks the flight as over, and oldPos must be renewed when something other than flight moves the
 * arrow, or the jump would be swept as path.
 */
#include "player/ArrowProjectile.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "presentation/FloatingTextManager.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>
#include <numbers>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(ArrowProjectile);

namespace {
constexpr platform::Color critColor{1, 0.92156863f, 0.015686275f, 1};
constexpr float stuckInWallSeconds = 3;
} // namespace

// Place the arrow before calling this: oldPos is taken here, so a later move counts as flight if
// Update runs before LateUpdate has noted the new place. The effect is copied, so the caller's
// need not outlive the call, and null clears the one left by the previous launch.
void ArrowProjectile::Init(int damageMin, int damageMax, Vector2 velocityForce, float gravityScale,
                           bool isCritical, const WeaponEffect* effect, WEAPON_EFFECT forcedEffect,
                           float floorY) {
    if (effect)
        arrowEffect = *effect;
    else
        arrowEffect.reset();
    forceEffect = forcedEffect;
    Damage = platform::Random::Range(damageMin, damageMax);
    criticalDamage = isCritical;
    rig.Reset(GetComponent<platform::Rigidbody2D>());
    if (auto* body = rig.Get()) {
        body->SetGravityScale(gravityScale);
        body->SetVelocity(velocityForce);
    }
    disableAtYPos = floorY;
    // Launched from here, wherever the pool parked it before.
    oldPos = transform()->position().XY();
    relaunched = false;
}

void ArrowProjectile::Awake() {
    if (auto* image = arrowImage.Get()) flightImage = image->sprite;
}

// Undoes what the last flight left behind: the hit flag, the spent timer, the body type and the
// blood sprite. The position may not be final yet, so it is only marked as unknown through
// relaunched.
void ArrowProjectile::OnEnable() {
    isHit = false;
    timeToLiveCounter = timeToLive;
    if (!rig) rig.Reset(GetComponent<platform::Rigidbody2D>());
    if (auto* body = rig.Get()) body->SetBodyType(platform::RigidbodyType2D::Dynamic);
    if (auto* image = arrowImage.Get()) image->sprite = flightImage;
    relaunched = true;
}

void ArrowProjectile::Start() {
    oldPos = transform()->position().XY();
    relaunched = false;
    // Registered here and not in OnEnable, which would add the same arrow again on each launch
    // from the pool.
    if (auto* level = GameManager::Instance()) level->listeners.emplace_back(static_cast<IListener*>(this));
}

void ArrowProjectile::Update() {
    if (isHit) return;
    const Vector2 position = transform()->position().XY();
    // A pooled arrow switched on again may be placed after its switch-on; its flight starts where it stands.
    if (relaunched) {
        oldPos = position;
        relaunched = false;
    }

    const Vector2 displacement = position - oldPos;
    // The limit is on the squared length, so 1e-10 means a step of 0.00001 units. An arrow that
    // moved less keeps its heading; PointAlong would turn it to 0 degrees.
    if (Vector2::Dot(displacement, displacement) >= 1e-10f) PointAlong(displacement);

    // The sweep comes before the timer and the floor, so a target reached in the arrow's last
    // frame is still hit.
    if (platform::RaycastHit2D hit = CastFlight(oldPos, position)) {
        Hit(hit);
        isHit = true;
        return;
    }

    oldPos = position;
    timeToLiveCounter -= platform::Time::deltaTime;
    if (timeToLiveCounter <= 0) {
        DestroyProjectile(0);
        isHit = true; // over: one removal is enough
        return;
    }

    // Exactly -1 switches the floor off; other values are world heights. With a floor of 0.5 an
    // arrow at 0.4 stops, while one at 0.5 flies on.
    if (disableAtYPos != -1 && position.y < disableAtYPos) {
        SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
        DestroyProjectile(stuckInWallSeconds);
        isHit = true;
    }
}

// Whoever launches a pooled arrow may place it later in the frame than this arrow's own step.
void ArrowProjectile::LateUpdate() {
    // The next sweep then covers only what moves the arrow between this point and its next Update.
    if (!isHit) oldPos = transform()->position().XY();
}

// Zero degrees points along +x: a step of (1, 1) gives 45 degrees and (0, -1) gives -90.
void ArrowProjectile::PointAlong(Vector2 displacement) {
    const float length = displacement.Magnitude();
    const float degrees =
        length > 1e-5f ? std::atan2(displacement.y, displacement.x) * 180.0f / std::numbers::pi_v<float> : 0;
    transform()->SetEulerAngles({0, 0, degrees});
}

platform::RaycastHit2D ArrowProjectile::CastFlight(Vector2 from, Vector2 to) const {
    // Taking the first acceptable hit as the nearest relies on LinecastAll listing hits in order
    // along the line. The arrow's own colliders travel with it and would otherwise end its flight;
    // an empty result lets it fly on.
    for (auto& hit : platform::Physics2D::LinecastAll(from, to, LayerCollision)) {
        platform::Collider2D* collider = hit.collider.Get();
        if (!collider) continue;
        if (collider->transform()->IsChildOf(transform())) continue;
        return hit;
    }
    return {};
}

void ArrowProjectile::Hit(const platform::RaycastHit2D& hit) {
    platform::Collider2D* collider = hit.collider.Get();
    platform::Transform* head = transform()->Find("head");
    const Vector3 tip = head ? head->position() : transform()->position();
    // Moves the whole arrow so that its tip lands on the hit point. With the arrow at x 4, its tip
    // at 5 and the hit at 4.5, it goes to 4 + 4.5 - 5 = 3.5, which puts the tip at 4.5. PointAlong
    // has already turned it, so the tip's offset follows the path. Without a "head" child the
    // arrow's own position goes to the point.
    const Vector3 at = transform()->position() + Vector3{hit.point.x, hit.point.y, 0} - tip;
    transform()->SetPosition({at.x, at.y, 0});

    GameObject* struck = collider->gameObject();
    auto* target = struck->GetComponent<ICanTakeDamage>();
    if (!target) {
        OnCollideOther(collider);
        return;
    }
    OnCollideTakeDamage(collider, target);
    if (criticalDamage) {
        if (auto* texts = FloatingTextManager::Instance())
            texts->ShowText("CRIT!", struck->transform()->position().XY(), Vector2{0, 1}, critColor, -1);
    }
}

void ArrowProjectile::OnCollideTakeDamage(platform::Collider2D* other, ICanTakeDamage* target) {
    // The target receives a pointer into this arrow's own copy, which the next Init replaces.
    const auto effect = arrowEffect ? &*arrowEffect : nullptr;
    target->TakeDamage(static_cast<float>(Damage), Vector2{0, 0}, transform()->position().XY(), Instigator(),
                       BODYPART::NONE, effect, forceEffect);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile(0);
    // Comes after TakeDamage, so that StickInto sees whether the hit switched the target off.
    StickInto(other);
    if (auto* image = arrowImage.Get(); image && !hitImageBlood.empty()) image->sprite = hitImageBlood;
}

void ArrowProjectile::OnCollideOther(platform::Collider2D* other) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile(stuckInWallSeconds);
    StickInto(other);
}

void ArrowProjectile::StickInto(platform::Collider2D* other) {
    if (!parentToHitObject || !other) return;
    // The target may have been switched off by the hit itself; hanging on it would hide the arrow for good.
    if (!other->gameObject()->activeInHierarchy()) return;
    // Only the first parent is remembered; sticking again while stuck would otherwise record a
    // target as the home.
    if (!stuck) {
        platform::Transform* parent = transform()->parent();
        homeParent.Reset(parent ? parent->gameObject() : nullptr);
    }
    stuck = true;
    transform()->SetParent(other->transform(), true);
}

// The arguments are ignored: a hit of any strength removes the arrow, as it has no health to wear
// down.
void ArrowProjectile::TakeDamage(float, Vector2, Vector2, GameObject*, BODYPART, const WeaponEffect*,
                                 WEAPON_EFFECT) {
    DestroyProjectile(0);
}

void ArrowProjectile::DestroyProjectile(float delay) {
    StartCoroutine(DestroyProjectileCo(delay));
}

// The body stops at once, while the effects, the return to the home parent and the switch-off wait
// for the delay.
platform::Routine ArrowProjectile::DestroyProjectileCo(float delay) {
    if (auto* body = rig.Get()) body->Stop();
    co_await platform::WaitSeconds(delay);
    // Read after the wait, because a target the arrow hangs on may have carried it along.
    const Vector3 at = transform()->position();
    if (GameObject* effect = SpawnSystemHelper::GetNextObject(DestroyEffect, true))
        effect->transform()->SetPosition({at.x, at.y, 0});
    if (Explosion && ExplosionObj)
        platform::Instantiate(ExplosionObj, Vector3{at.x, at.y, 0}, platform::Quaternion::Identity());
    // Back where the pool keeps it, so the next launch is not hidden or carried along by the last target.
    if (stuck) {
        GameObject* home = homeParent.Get();
        // With no home object to return to, the arrow is left without a parent.
        transform()->SetParent(home ? home->transform() : nullptr, true);
        stuck = false;
    }
    gameObject()->SetActive(false);
}

// Init overwrites Damage, criticalDamage, arrowEffect, disableAtYPos and forceEffect, so the
// values described here count only until a launch through Init.
void ArrowProjectile::Describe(platform::FieldVisitor& visitor) {
    Projectile::Describe(visitor);
    visitor.Asset("hitImageBlood", hitImageBlood, platform::AssetKind::Sprite);
    visitor.Field("arrowImage", arrowImage);
    visitor.Field("Damage", Damage);
    visitor.Field("DestroyEffect", DestroyEffect);
    visitor.Field("timeToLive", timeToLive);
    platform::DescribeClip(visitor, "soundHitEnemy", soundHitEnemy);
    visitor.Field("soundHitEnemyVolume", soundHitEnemyVolume);
    platform::DescribeClip(visitor, "soundHitNothing", soundHitNothing);
    visitor.Field("soundHitNothingVolume", soundHitNothingVolume);
    visitor.Field("ExplosionObj", ExplosionObj);
    visitor.Field("parentToHitObject", parentToHitObject);
    visitor.Field("rig", rig);
    visitor.Field("criticalDamage", criticalDamage);
    DescribeEffect(visitor, "arrowEffect", arrowEffect);
    visitor.Field("disableAtYPos", disableAtYPos);
    visitor.Field("forceEffect", forceEffect);
}
