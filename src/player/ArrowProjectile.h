#pragma once

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/resources/TemplateRef.h"
#include "player/Projectile.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
} // namespace platform

// An arrow or thrown object flying under physics. It turns its nose along its path and finds what it hits
// by a line between where it was last frame and where it is now, so a fast arrow cannot pass through a
// thin target; it then sticks into what it hit (a wall holds it for 3 s, a target only until the next
// frame). Trigger contacts play no part. The object has a child "head" at its tip.
class ArrowProjectile : public Projectile, public ICanTakeDamage, public IListener {
public:
    std::string hitImageBlood; // sprite shown after wounding a target
    platform::Ref<platform::SpriteRenderer> arrowImage;
    platform::Vector2 oldPos;
    int Damage = 30;
    platform::TemplateRef DestroyEffect; // pooled
    float timeToLive = 3;
    platform::AudioClipPtr soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    platform::AudioClipPtr soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    platform::TemplateRef ExplosionObj; // a new copy, not pooled
    float timeToLiveCounter = 0;
    bool parentToHitObject = true;
    bool isHit = false;
    platform::Ref<platform::Rigidbody2D> rig;
    bool criticalDamage = false;
    std::optional<WeaponEffect> arrowEffect;
    float disableAtYPos = -1; // -1: no floor
    WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NONE;

    // Arms and launches: the damage is drawn in [damageMin, damageMax).
    void Init(int damageMin, int damageMax, platform::Vector2 velocityForce, float gravityScale,
              bool isCritical, const WeaponEffect* effect, WEAPON_EFFECT forcedEffect, float floorY);

    // Shot down.
    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;

    // Hits come from the line cast only.
    void OnTriggerEnter2D(platform::Collider2D*) override {}

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

protected:
    void OnCollideTakeDamage(platform::Collider2D* other, ICanTakeDamage* target) override;
    void OnCollideOther(platform::Collider2D* other) override;

private:
    void Hit(const platform::RaycastHit2D& hit);
    void StickInto(platform::Collider2D* other);
    // The nearest thing on the line that is not the arrow itself.
    platform::RaycastHit2D CastFlight(platform::Vector2 from, platform::Vector2 to) const;
    void DestroyProjectile(float delay);
    platform::Routine DestroyProjectileCo(float delay);
    void PointAlong(platform::Vector2 displacement);

    std::string flightImage;                        // the sprite it was made with, shown again on each launch
    platform::Ref<platform::GameObject> homeParent; // where it hung before it stuck into something
    bool stuck = false;                             // hangs on what it hit
    bool relaunched = false;                        // switched on again: last frame's place means nothing
};
