#pragma once

#include "core/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/TemplateRef.h"
#include "player/WeaponState.h"

#include <limits>
#include <string>
#include <string_view>

namespace platform {
class Animator;
class AnimationSet;
class Collider2D;
} // namespace platform

class GunTypeID;
class HealthBarEnemyNew;
class PlayerMeleeWeapon;
class PlayerSpineHelper;

// The player's character: walks freely inside the level's band, faces where it walks, fires the gun in
// hand, swings the blade, throws grenades, picks up what it touches and loses health when hit. There is
// one per level, registered as GameManager::Player.
//
// Clip events it answers: ReloadGun, SetAvailabeAfterSwap, SetStateAvailable / SetStateSwapping /
// SetStateReloading / SetStateEmpty (SetState with that state), and the AnimSet... setters written with
// their arguments in the event name (see AnimSetterHook).
class PlayerController : public platform::Component, public ICanTakeDamage {
public:
    platform::Ref<platform::Animator> anim; // the own animator when unset
    float moveSpeed = 10;                   // world units per second at full input
    float limitAbovePos = -0.8f;
    float limitBelowPos = -3.65f;
    // Recomputed every playing frame from the main camera's view.
    float limitLeft = -std::numeric_limits<float>::infinity();
    float limitRight = std::numeric_limits<float>::infinity();
    platform::AudioClipPtr soundHurt;
    platform::AudioClipPtr soundDie;
    platform::LayerMask blockWayLayerMask;
    int health = 100;
    platform::Vector2 healthBarOffset{0, 1.5f};
    float currentHealth = 0;
    platform::TemplateRef grenade; // pooled
    platform::Ref<platform::GameObject> throwPoint;
    WEAPON_STATE weaponState = WEAPON_STATE::GUN;
    GunHandlerState GunState = GunHandlerState::AVAILABLE;
    platform::Ref<GunTypeID> gunTypeID; // the gun in hand
    platform::LayerMask targetLayer;    // what gun rays and blade sweeps hit
    float lastTimeShooting = -999;      // the last accepted shot or finished reload
    platform::AudioClipPtr throwGrenadeSound;
    bool allowShooting = true; // false for a moment after a gun is taken in hand
    platform::Ref<HealthBarEnemyNew> healthBar;
    platform::Ref<PlayerSpineHelper> playerSpineHelper;
    platform::Ref<PlayerMeleeWeapon> playerMeleeWeapon;
    platform::Vector2 finalSpeed; // displacement of this frame
    platform::Vector2 input;      // input of this frame

    // How long a gun just taken in hand stays silent.
    static constexpr float swapLockSeconds = 0.3f;

    bool isFacingRight() const;
    void Flip();
    // Where a grenade thrown now from `fromX` is aimed: the nearest enemy ahead within reach, else a middling
    // throw; and the height its arc keeps under (the HUD's lower edge in the world).
    float GrenadeTargetX(float fromX) const;
    float GrenadeCeiling() const;
    bool isWayBlocked();
    void GetLimitHorizontal();
    void GetInput();

    void Shoot();
    void ShootSecondGun();
    void CheckBulletRemain();
    void ReloadGun();
    void ReloadComplete();

    void MeleeAttack();
    void SetMelee();
    void MeleeCheckEnemy();

    // Takes a gun in hand (the armoury calls this when switching) and plays the swap sound.
    virtual void SetGun(GunTypeID* gunID);
    void AllowShooting();
    void SetState(GunHandlerState state);
    void SetAvailabeAfterSwap();

    // True when a grenade left the hand (the grenade button charges only then).
    bool ThrowGrenade();
    void AddHearth(int amount);
    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;

    void AnimSetFloat(std::string_view name, float value);
    void AnimSetTrigger(std::string_view name);
    void AnimSetBool(std::string_view name, bool value);
    void AnimSetSpeed(float value);

    void Awake() override;
    // The level finds its player through GameManager; an enabled player is always the one.
    void OnEnable() override;
    // The level starts with the armoury's current gun in hand and every carried gun full.
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void RegisterWithLevel();
    void CreateHealthBar();
    void UpdateHealthBar();
    // One volley of rays of the gun, doubled while the double-arrow boost runs.
    // The second volley of a dual gun leaves from the other hand's muzzle when a pair is held.
    void FireVolley(GunTypeID& gun, bool secondGun = false);
    platform::Routine FireCo(platform::Ref<GunTypeID> gun, WEAPON_EFFECT effect, bool secondGun);
    platform::Routine ReloadGunSub(float reloadTime);
    // Plays `overrideName`, or the character's own set when the weapon has none.
    void UseAnimationSet(const std::string& overrideName);
    // Answers the setter events of every clip of the set.
    void RegisterSetterHooks(const platform::AnimationSet& set);

    std::shared_ptr<const platform::AnimationSet> ownAnimationSet;
};
