#pragma once

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/resources/TemplateRef.h"
#include "player/Projectile.h"

#include <string_view>

// A bullet, dart or energy ball that moves itself in a straight line for a limited time and ends on the
// first damageable object it touches. An exploding one may fly back to its owner instead of ending when
// its time runs out. It can be shot down, and it stands still while the level's stop-moving event holds.
class SimpleProjectile : public Projectile, public ICanTakeDamage, public IListener {
public:
    int Damage = 30;                     // when no damage was set at launch
    platform::TemplateRef DestroyEffect; // pooled
    float timeToLive = 3;
    platform::AudioClipPtr soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    platform::AudioClipPtr soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    platform::TemplateRef ExplosionObj; // a new copy, not pooled
    platform::Ref<platform::GameObject> NormalFX;
    platform::Ref<platform::GameObject> DartFX;
    platform::Ref<platform::GameObject>
        destroyParent; // switched off at the end; the projectile itself when unset
    float timeToLiveCounter = 0;
    bool comeBackToPlayer = false;
    bool isStop = false;

    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

protected:
    void OnInitialized() override;
    void OnCollideTakeDamage(platform::Collider2D* other, ICanTakeDamage* target) override;
    void OnCollideOther(platform::Collider2D* other) override;

private:
    void ShowLook();
    void FlyBack();
    void DestroyProjectile();
    platform::GameObject* Ending() const;
};
