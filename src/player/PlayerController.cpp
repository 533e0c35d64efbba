/*
 * Runs the player character: movement, guns, blade, grenades, health and pickups. While the level
 * is being played, Update reads the input, which may fire or swap at once, then limits and applies
 * the step. A shot goes from Shoot through FireVolley to one FireCo coroutine per ray, where the
 * hit and its damage are worked out. GunManager decides which gun is in hand and delivers it
 * through SetGun, and CheckBulletRemain asks it for the next one when the magazine is empty.
 * Shooting is held back by weaponState, GunState, allowShooting and lastTimeShooting together, and
 * delayed calls and named hooks change some of these later.
 */
#include "player/PlayerController.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/RunMode.h"
#include "enemies/Enemy.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/AnimSetterHook.h"
#include "player/Controller2D.h"
#include "player/FrameWait.h"
#include "player/Grenade.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/IBoostState.h"
#include "player/ICanCollect.h"
#include "player/PlayerMeleeWeapon.h"
#include "player/PlayerSpineHelper.h"
#include "player/ShootingMethob.h"
#include "presentation/ViewReserve.h"
#include "world/HellicopterFinishPoint.h"
#include "world/SpawnSystemHelper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(PlayerController);

namespace {

constexpr float rayLength = 100;
constexpr float blockCheckLength = 0.2f;
constexpr float viewEdgeMargin = 0.5f;
const Vector2 meleeForce{5, 0};

// Null when no GunManager holds the instance, so callers test the result before using it.
GunManager* Armoury() {
    return GunManager::Instance();
}

void PlaceAt(GameObject* object, Vector2 point) {
    object->transform()->SetPosition(Vector3{point.x, point.y, 0});
}

// Turns the object so that its right direction runs along `direction`.
void PointRightAlong(GameObject* object, Vector2 direction) {
    // Direction (1, 0.1) gives about 5.7 degrees and (-1, 0) gives 180.
    const float degrees = std::atan2(direction.y, direction.x) * platform::Mathf::Rad2Deg;
    object->transform()->SetEulerAngles(Vector3{0, 0, degrees});
}

} // namespace

void PlayerController::Awake() {
    RegisterHook("ReloadGun", &PlayerController::ReloadGun);
    RegisterHook("SetAvailabeAfterSwap", &PlayerController::SetAvailabeAfterSwap);
    for (const auto& entry : platform::EnumEntriesOf<GunHandlerState>()) {
        const GunHandlerState state = entry.value;
        std::string name(entry.name);
        // Builds the hook name from the enum entry by lowering all but its first letter: RELOADING
        // becomes "SetStateReloading". The cast to unsigned char is needed because tolower is
        // undefined for negative char values.
        std::transform(name.begin() + 1, name.end(), name.begin() + 1,
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        RegisterHook("SetState" + name, [this, state] { SetState(state); });
    }
}

// Called from both OnEnable and Start: with no GameManager yet it does nothing, and Start gives it
// a second chance.
void PlayerController::RegisterWithLevel() {
    if (auto* level = GameManager::Instance()) level->Player = this;
}

void PlayerController::OnEnable() {
    RegisterWithLevel();
}

void PlayerController::Start() {
    if (!anim) anim = GetComponent<platform::Animator>();
    if (anim) {
        // The character's own set must be remembered before SetGun runs below, since SetGun may
        // replace the controller and UseAnimationSet returns to this set when a weapon names none.
        ownAnimationSet = anim->controller();
        if (ownAnimationSet) RegisterSetterHooks(*ownAnimationSet);
    }
    RegisterWithLevel();
    if (auto* armoury = Armoury()) {
        if (GunTypeID* gun = armoury->getGunID()) {
            gunTypeID = gun;
            SetGun(gun);
        }
        // Every carried gun starts the level with a full magazine, not only the one in hand.
        armoury->ResetGunBullet();
    }
    if (!playerSpineHelper) playerSpineHelper = GetComponent<PlayerSpineHelper>();
    if (!playerMeleeWeapon) playerMeleeWeapon = GetComponent<PlayerMeleeWeapon>();
    currentHealth = static_cast<float>(health);
    CreateHealthBar();
}

void PlayerController::CreateHealthBar() {
    // Keeps an existing bar, so a repeated call does not create a second one.
    if (healthBar) return;
    const Vector3 offset{healthBarOffset.x, healthBarOffset.y, 0};
    healthBar = HealthBarEnemyNew::CreateFor(gameObject(), offset);
}

void PlayerController::Update() {
    if (!GameManager::IsPlaying()) return;

    GetInput();
    finalSpeed = input * moveSpeed * platform::Time::deltaTime;
    GetLimitHorizontal();

    const Vector3 position = transform()->position();
    // A step outward at a limit is cancelled, but a player already beyond it is not pulled back.
    // Turning happens only in the last branch, so pushing against a limit does not change the
    // facing.
    if (finalSpeed.x > 0 && position.x >= limitRight) {
        finalSpeed.x = 0;
    } else if (finalSpeed.x < 0 && position.x <= limitLeft) {
        finalSpeed.x = 0;
    } else if ((finalSpeed.x > 0 && !isFacingRight()) || (finalSpeed.x < 0 && isFacingRight())) {
        Flip();
    }

    // A blocked way holds back the whole step, on both axes. The vertical limits are applied after
    // the move by snapping y back, while the horizontal ones were checked before it, so x can pass
    // a limit by less than one frame's step.
    if (!isWayBlocked()) {
        transform()->Translate(Vector3{finalSpeed.x, finalSpeed.y, 0});
        Vector3 moved = transform()->position();
        if (moved.y > limitAbovePos) {
            moved.y = limitAbovePos;
            transform()->SetPosition(moved);
        } else if (moved.y < limitBelowPos) {
            moved.y = limitBelowPos;
            transform()->SetPosition(moved);
        }
    }

    if (healthBar) healthBar->MirrorWith(*transform());
    // Taken from the raw input and not from finalSpeed, so the value stays up while a limit or an
    // obstacle holds the player in place.
    AnimSetFloat("speed", input.Magnitude());
}

void PlayerController::GetInput() {
    using platform::Input::GetAxis;
    using platform::Input::GetButton;
    using platform::Input::GetButtonDown;

    input = Vector2{GetAxis("Horizontal"), GetAxis("Vertical")};

    const GunTypeID* gun = gunTypeID.Get();
    // An automatic gun fires for as long as the button is held, with Shoot spacing the shots by
    // the gun's rate. Other guns, and no gun at all, need a new press each time.
    const bool automatic = gun && gun->shootingMethob == ShootingMethob::AutoShoot;
    if (automatic ? GetButton("Shoot") : GetButtonDown("Shoot")) Shoot();
    if (GetButtonDown("Melee")) MeleeAttack();
    // Keyboard and controller players swap guns with a button, as the on-screen swap button does.
    if (GetButtonDown("NextGun")) {
        // The armoury moves its position and calls SetGun on this player, so this also puts the
        // blade away.
        if (auto* armoury = Armoury()) armoury->NextGun();
    }
}

void PlayerController::GetLimitHorizontal() {
    const platform::Camera* camera = platform::Camera::main();
    // Without a camera the limits keep their last values.
    if (!camera) return;
    limitLeft = camera->ViewportToWorldPoint(Vector3{0, 0, 0}).x + viewEdgeMargin;
    // Not under the on-screen controls at the right: what comes in there must be seen, and the gun held
    // out in front must not reach over the buttons either. The muzzle's reach is taken whichever way the
    // player faces, so turning round at the limit never swings the gun over them.
    limitRight = camera->ViewportToWorldPoint(Vector3{1 - ViewReserve::right, 0, 0}).x - viewEdgeMargin;
    // With a view from -8 to 8 and a quarter of it reserved, the strip starts at 4 and the margin
    // makes the limit 3.5. A muzzle 1 unit ahead of the player lowers it to 2.5. With nothing
    // reserved, the muzzle's reach is not subtracted.
    if (ViewReserve::right > 0 && playerSpineHelper) {
        const float reach = std::abs(playerSpineHelper->GetFireWorldPoint().x - transform()->position().x);
        limitRight -= reach;
    }
    // The way to a helicopter that waits in that strip is never barred, wherever the level parks it.
    if (const auto* helicopter = HellicopterFinishPoint::Instance(); helicopter && helicopter->isShowing) {
        const float fullRight = camera->ViewportToWorldPoint(Vector3{1, 0, 0}).x - viewEdgeMargin;
        const float at = helicopter->transform()->position().x;
        // In the same view fullRight is 7.5. A helicopter at 5 moves the limit to 5.5, and one at
        // 7.2 moves it to 7.5, so the player never gets past the ordinary margin. A helicopter
        // still beyond fullRight changes nothing.
        if (at > limitRight && at < fullRight) limitRight = std::min(at + viewEdgeMargin, fullRight);
    }
}

// Facing has no field of its own: it is read from the yaw, which Flip sets to 0 for right and 180
// for left. Repeat brings the angle into one turn first, so -0.005 becomes 359.995 and still
// counts as right.
bool PlayerController::isFacingRight() const {
    const float angle = platform::Mathf::Repeat(transform()->eulerAngles().y, 360);
    // Composed rotations come back with rounding; a turn this close to none is none.
    return angle < 0.01f || angle > 359.99f;
}

void PlayerController::Flip() {
    transform()->SetEulerAngles(Vector3{0, isFacingRight() ? 180.0f : 0.0f, 0});
}

bool PlayerController::isWayBlocked() {
    // Probes along the raw input, so the direction is still there when a limit has set
    // finalSpeed.x to zero.
    return Controller2D::IsWayBlocked(transform()->position().XY(), input, blockCheckLength,
                                      blockWayLayerMask);
}

void PlayerController::Shoot() {
    // With the blade out, the first pull only brings the gun back and fires nothing. SetGun
    // ignores null, so with no gun carried the blade stays out.
    if (weaponState == WEAPON_STATE::MELEE) {
        if (auto* armoury = Armoury()) SetGun(armoury->getGunID());
        return;
    }
    GunTypeID* gun = gunTypeID.Get();
    if (!gun) return;
    const auto now = static_cast<float>(platform::Time::time);
    // All four conditions must hold: the swap lock is over, a bullet is left, the gun's rate has
    // passed since the last shot, and no reload or other state is in force. With a rate of 0.2, a
    // shot at 10.0 allows the next from 10.2.
    if (!allowShooting || gun->bullet() < 1 || now < lastTimeShooting + gun->rate ||
        GunState != GunHandlerState::AVAILABLE)
        return;

    lastTimeShooting = now;
    gun->bullet(gun->bullet() - 1); // one unit per trigger pull, whatever the rays
    AnimSetTrigger("shoot");
    FireVolley(*gun);

    if (!gun->shellFX.empty()) {
        if (GameObject* shell = SpawnSystemHelper::GetNextObject(platform::TemplateRef(gun->shellFX), true)) {
            // The shell appears at the gun's own shell point, else at the muzzle, else at the
            // player.
            const GameObject* point = gun->shellPoint.Get();
            PlaceAt(shell, point ? point->transform()->position().XY()
                                 : (playerSpineHelper ? playerSpineHelper->GetFireWorldPoint()
                                                      : transform()->position().XY()));
        }
    }
    SoundManager::PlaySfx(gun->soundFire, gun->soundFireVolume);
    SoundManager::PlaySfx(gun->shellSound, gun->shellSoundVolume);

    // Cancelling first leaves one pending check, counted from the latest shot. An empty gun is
    // therefore swapped one shot interval after its last bullet.
    CancelInvoke(&PlayerController::CheckBulletRemain);
    Invoke(&PlayerController::CheckBulletRemain, gun->rate);
    if (gun->dualShot) Invoke(&PlayerController::ShootSecondGun, gun->fireSecondGunDelay);
}

void PlayerController::FireVolley(GunTypeID& gun, bool secondGun) {
    const IBoostState* boost = RunMode::Current().Boosts();
    const bool doubled = boost && boost->NumberOfArrows() == NumberArrow::Double;
    WEAPON_EFFECT effect = boost ? boost->Effect() : WEAPON_EFFECT::NONE;
    // Only the poison and freeze boosts put an effect on gun rays.
    if (effect != WEAPON_EFFECT::POISON && effect != WEAPON_EFFECT::FREEZE) effect = WEAPON_EFFECT::NONE;
    // Five rays per volley become ten with the double boost, and a negative setting counts as
    // none. The boost multiplies rays, not ammunition, which Shoot has already taken.
    const int rays = std::max(0, gun.maxBulletPerShoot) * (doubled ? 2 : 1);
    // Each ray runs by itself, with its own spread and damage roll. The boost effect is fixed now,
    // while the gun goes along as a Ref to be looked up again after the wait.
    for (int i = 0; i < rays; ++i) StartCoroutine(FireCo(platform::Ref<GunTypeID>(&gun), effect, secondGun));
}

platform::Routine PlayerController::FireCo(platform::Ref<GunTypeID> gunRef, WEAPON_EFFECT effect,
                                           bool secondGun) {
    co_await WaitForNextFrameCo();
    // The gun may have gone during the wait, so it is looked up again before use. Facing and
    // muzzle are also read only now, so the ray starts from where the player is after the wait.
    GunTypeID* gun = gunRef.Get();
    if (!gun) co_return;

    const Vector2 d = isFacingRight() ? Vector2{1, 0} : Vector2{-1, 0};
    // Accuracy 0.9 gives a reach of 0.1, so the ray may rise or fall by up to 0.1 for each unit
    // forward, or 1 unit at a distance of 10. Accuracy 1 shoots perfectly level.
    const float reach = 1 - gun->accuracy;
    const float spread = platform::Random::Range(-reach, reach);
    const Vector2 direction{d.x, d.y + spread};
    const Vector2 muzzle = !playerSpineHelper ? transform()->position().XY()
                           : secondGun        ? playerSpineHelper->GetSecondFireWorldPoint()
                                              : playerSpineHelper->GetFireWorldPoint();
    // From one unit behind the muzzle, so an enemy pressed against the player is still hit.
    const platform::RaycastHit2D hit =
        platform::Physics2D::Raycast(muzzle - d, direction, rayLength, targetLayer);

    if (!gun->muzzleTracerFX.empty()) {
        if (GameObject* tracer =
                SpawnSystemHelper::GetNextObject(platform::TemplateRef(gun->muzzleTracerFX), true)) {
            PlaceAt(tracer, muzzle);
            // The tracer follows the spread ray, while the muzzle flash below stays level along
            // the facing.
            PointRightAlong(tracer, direction);
        }
    }
    if (!gun->muzzleFX.empty()) {
        if (GameObject* flash =
                SpawnSystemHelper::GetNextObject(platform::TemplateRef(gun->muzzleFX), muzzle, true))
            PointRightAlong(flash, d);
    }

    if (hit) {
        if (auto* target = hit.collider->GetComponent<ICanTakeDamage>()) {
            // The roll runs from the gun's lowest percentage up to full damage, and the cast drops
            // the fraction. With 90 percent and a damage of 25, a roll of 0.9 gives 22.5 and so
            // 22.
            const float roll = platform::Random::Range(gun->minPercentAffect * 0.01f, 1.0f);
            const auto damage = static_cast<float>(static_cast<int>(roll * gun->UpgradeRangeDamage()));
            WeaponEffect boostEffect;
            boostEffect.effectType = effect;
            // The effect is passed as a pointer to a local, valid only during this call, so a
            // target must copy what it wants to keep. Null stands for a ray without a boost. Gun
            // hits carry no push.
            target->TakeDamage(damage, Vector2{0, 0}, hit.point, gameObject(), BODYPART::NONE,
                               effect == WEAPON_EFFECT::NONE ? nullptr : &boostEffect, WEAPON_EFFECT::NONE);
        }
    }
    // Reached whether or not the ray hit. Every ray starts its own pause, and those of one volley
    // overlap and write the same values.
    if (gun->reloadPerShoot) StartCoroutine(ReloadGunSub(gun->reloadTime));
}

// The delayed half of a dual shot, fired from the second muzzle. It takes no ammunition and checks
// neither rate nor GunState, because the trigger pull that queued it has passed those tests and
// paid.
void PlayerController::ShootSecondGun() {
    GunTypeID* gun = gunTypeID.Get();
    if (!gun) return;
    FireVolley(*gun, true);
    SoundManager::PlaySfx(gun->soundFire, gun->soundFireVolume);
    SoundManager::PlaySfx(gun->shellSound, gun->shellSoundVolume);
}

void PlayerController::CheckBulletRemain() {
    const GunTypeID* gun = gunTypeID.Get();
    if (gun && gun->bullet() <= 0) {
        // Moves on by one gun only, even if that one is empty too. SetAvailabeAfterSwap repeats
        // the check when the new gun is ready, so empty guns are passed one swap at a time.
        if (auto* armoury = Armoury()) armoury->NextGun();
    }
}

platform::Routine PlayerController::ReloadGunSub(float reloadTime) {
    // Shoot refuses while this state holds, which makes the pause between pump-action shots.
    // Unlike ReloadGun, it plays no sound and leaves lastTimeShooting alone.
    GunState = GunHandlerState::RELOADING;
    AnimSetBool("isReloadPerShootNeeded", true);
    co_await platform::WaitSeconds(reloadTime);
    GunState = GunHandlerState::AVAILABLE;
    AnimSetBool("isReloadPerShootNeeded", false);
}

void PlayerController::ReloadGun() {
    const GunTypeID* gun = gunTypeID.Get();
    GunState = GunHandlerState::RELOADING;
    AnimSetTrigger("reload");
    AnimSetBool("reloading", true);
    // Without a gun the delay is zero, so the RELOADING state set above is still ended by
    // ReloadComplete.
    Invoke(&PlayerController::ReloadComplete, gun ? gun->reloadTime : 0.0f);
    if (gun) SoundManager::PlaySfx(gun->reloadSound, gun->reloadSoundVolume);
}

void PlayerController::ReloadComplete() {
    // Restarts the shot clock, so the gun's rate must pass once more after the reload. A reload
    // begun at 10 that takes 2 seconds, with a rate of 0.2, allows a shot from 12.2.
    lastTimeShooting = static_cast<float>(platform::Time::time);
    AnimSetBool("reloading", false);
    GunState = GunHandlerState::AVAILABLE;
}

// Every way of taking a gun in hand ends here: the start of the level, a swap by the armoury, and
// a trigger pull with the blade out. Null changes nothing, so the current weapon stays.
void PlayerController::SetGun(GunTypeID* gunID) {
    if (!gunID) return;
    weaponState = WEAPON_STATE::GUN;
    // The animation set is changed before the trigger below is raised, so "swap-gun" goes to the
    // new gun's set.
    UseAnimationSet(gunID->animationOverride);
    gunTypeID = gunID;
    AnimSetTrigger("swap-gun");
    // This lock is separate from GunState: the timer below lifts it, whatever state the animation
    // hooks set in the meantime.
    allowShooting = false;
    if (SoundManager::Instance()) SoundManager::PlaySfx(SoundManager::Instance()->swapGun);
    Invoke(&PlayerController::AllowShooting, swapLockSeconds);
}

void PlayerController::AllowShooting() {
    allowShooting = true;
}

void PlayerController::SetState(GunHandlerState state) {
    GunState = state;
}

void PlayerController::SetAvailabeAfterSwap() {
    GunState = GunHandlerState::AVAILABLE;
    CheckBulletRemain();
}

void PlayerController::MeleeAttack() {
    // The first press with a gun in hand only draws the blade; striking takes another press.
    if (weaponState == WEAPON_STATE::GUN) {
        SetMelee();
        return;
    }
    PlayerMeleeWeapon* blade = playerMeleeWeapon.Get();
    if (!blade) return;
    const auto now = static_cast<float>(platform::Time::time);
    if (now > blade->lastAttackTime + blade->rate) {
        blade->lastAttackTime = now;
        AnimSetTrigger("melee-attack");
        // The hit is tested later, so that it falls in with the swing; delayToSync comes from the
        // blade. The attack time is kept on the blade and set at the press, so the rate counts
        // from there and not from the hit.
        Invoke(&PlayerController::MeleeCheckEnemy, blade->delayToSync);
    }
}

void PlayerController::SetMelee() {
    weaponState = WEAPON_STATE::MELEE;
    // What the gun had queued belongs to the gun: the empty-gun swap would pull the player off the blade,
    // and a dual gun's second volley would fire from a sheathed gun.
    CancelInvoke(&PlayerController::CheckBulletRemain);
    CancelInvoke(&PlayerController::ShootSecondGun);
    PlayerMeleeWeapon* blade = playerMeleeWeapon.Get();
    // A player without a blade gets the character's own set. weaponState is MELEE all the same, so
    // melee presses do nothing more until a gun is taken in hand again.
    UseAnimationSet(blade ? blade->animationOverride : std::string());
    if (blade) SoundManager::PlaySfx(blade->soundSwap);
    AnimSetTrigger("swap-gun");
}

void PlayerController::MeleeCheckEnemy() {
    PlayerMeleeWeapon* blade = playerMeleeWeapon.Get();
    if (!blade) return;
    // Sounds for every swing, before it is known whether anything was hit.
    SoundManager::PlaySfx(blade->soundAttack);
    const GameObject* point = blade->checkPoint.Get();
    const Vector2 centre = point ? point->transform()->position().XY() : transform()->position().XY();
    // With no direction and no distance the cast is an overlap test on a circle around the check
    // point. It returns a single hit, so one swing hurts at most one target.
    const platform::RaycastHit2D hit =
        platform::Physics2D::CircleCast(centre, blade->radiusCheck, Vector2{0, 0}, 0, targetLayer);
    if (!hit) return;
    auto* target = hit.collider->GetComponent<ICanTakeDamage>();
    if (!target) return;
    // Between 80 and 100 percent of the blade's damage, cut to a whole number: with a damage of
    // 30, a roll of 0.85 gives 25.5 and so 25.
    const auto damage =
        static_cast<float>(static_cast<int>(platform::Random::Range(0.8f, 1.0f) * blade->damage));
    // The push is to the right whichever way the player faces: the target takes its side from the player.
    target->TakeDamage(damage, meleeForce, hit.point, gameObject(), BODYPART::NONE, nullptr,
                       WEAPON_EFFECT::NONE);
}

// The result tells the caller whether a grenade really left the hand; GrenadeBtn charges coins
// only on true.
bool PlayerController::ThrowGrenade() {
    if (grenade.empty()) return false;
    GameObject* thrown = SpawnSystemHelper::GetFreeObject(grenade, false);
    if (!thrown) return false;
    SoundManager::PlaySfx(throwGrenadeSound);
    const GameObject* point = throwPoint.Get();
    const Vector3 from = point ? point->transform()->position() : transform()->position();
    // Direction, aim and position are all set before SetActive, so whatever runs on activation
    // finds them in place. An object without a Grenade component is still placed and activated,
    // and counts as thrown.
    if (auto* body = thrown->GetComponent<Grenade>()) {
        body->SetDirection(isFacingRight());
        body->AimAt(from.XY(), GrenadeTargetX(from.x), GrenadeCeiling());
    }
    thrown->transform()->SetPosition(from);
    thrown->SetActive(true);
    return true;
}

float PlayerController::GrenadeTargetX(float fromX) const {
    // Among the nearest enemies ahead, within a throw's reach; with none, a middling throw.
    constexpr float nearest = 0.3f, reach = 9, noTarget = 5;
    const float facing = isFacingRight() ? 1.0f : -1.0f;
    // -1 means no enemy found yet. It cannot be mistaken for a distance, because accepted ones are
    // at least 0.3.
    float best = -1;
    for (const Enemy* enemy : platform::FindObjectsOfType<Enemy>()) {
        if (!enemy->isActiveAndEnabled() || enemy->enemyState == ENEMYSTATE::DEATH ||
            enemy->currentHealth <= 0)
            continue;
        // The distance in the facing direction, so enemies behind come out negative and are
        // dropped. Facing left from 10 with an enemy at 6, it is 4, and the result is 10 - 4 = 6.
        // With nobody in reach the target would be 5.
        const float ahead = (enemy->transform()->position().x - fromX) * facing;
        if (ahead < nearest || ahead > reach) continue;
        if (best < 0 || ahead < best) best = ahead;
    }
    return fromX + facing * (best < 0 ? noTarget : best);
}

float PlayerController::GrenadeCeiling() const {
    // Room for the HUD along the top of the view.
    constexpr float belowTop = 1.6f;
    const platform::Camera* camera = platform::Camera::main();
    // Without a camera the ceiling is 3 units above the player. With one, a view whose top is at 5
    // gives 3.4.
    if (!camera) return transform()->position().y + 3;
    return camera->ViewportToWorldPoint(Vector3{0, 1, 0}).y - belowTop;
}

// Only the damage amount is used: push, hit point, body part and weapon effects are ignored, so a
// hit cannot shove, poison or freeze the player here.
void PlayerController::TakeDamage(float damage, Vector2, Vector2, GameObject*, BODYPART, const WeaponEffect*,
                                  WEAPON_EFFECT) {
    // Death comes once: later hits on the fallen player neither sound nor count.
    if (currentHealth <= 0) return;
    currentHealth -= damage;
    UpdateHealthBar();
    if (currentHealth <= 0) {
        if (auto* level = GameManager::Instance()) level->GameOver();
        AnimSetTrigger("dead");
        SoundManager::PlaySfx(soundDie);
    } else {
        AnimSetTrigger("hurt");
        SoundManager::PlaySfx(soundHurt);
    }
}

void PlayerController::AddHearth(int amount) {
    // Healing stops at the full health: 90 plus 20 out of 100 gives 100.
    currentHealth = std::min(currentHealth + static_cast<float>(amount), static_cast<float>(health));
    UpdateHealthBar();
}

void PlayerController::UpdateHealthBar() {
    // The bar takes a fraction of full health, and the zero test keeps an unset health from
    // dividing by zero.
    if (healthBar && health != 0) healthBar->UpdateValue(currentHealth / static_cast<float>(health));
}

void PlayerController::OnTriggerEnter2D(platform::Collider2D* other) {
    if (!other) return;
    // The item decides what collecting it does; colliders without an ICanCollect are ignored.
    if (auto* item = other->GetComponent<ICanCollect>()) item->Collect();
}

// This and the three setters below do nothing without an Animator, so the rest of the class can
// call them unconditionally.
void PlayerController::AnimSetFloat(std::string_view name, float value) {
    if (anim) anim->SetFloat(name, value);
}

void PlayerController::AnimSetTrigger(std::string_view name) {
    if (anim) anim->SetTrigger(name);
}

void PlayerController::AnimSetBool(std::string_view name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void PlayerController::AnimSetSpeed(float value) {
    if (anim) anim->speed = value;
}

void PlayerController::UseAnimationSet(const std::string& overrideName) {
    platform::Animator* animator = anim.Get();
    if (!animator) return;
    if (overrideName.empty())
        animator->SetController(ownAnimationSet);
    else
        animator->SetController(overrideName);
    // The new set's clips may call setter names that no earlier set used, so its hooks are
    // registered on every change.
    if (animator->controller()) RegisterSetterHooks(*animator->controller());
}

void PlayerController::RegisterSetterHooks(const platform::AnimationSet& set) {
    for (const auto& clip : set.Clips()) {
        if (!clip) continue;
        for (const auto& event : clip->events) {
            // Names already registered are skipped, which keeps the hooks from Awake and makes a
            // return to an earlier set add nothing.
            if (HasHook(event.function)) continue;
            auto setter = AnimSetterHook::Parse(event.function);
            if (!setter) continue;
            // The parsed hook is captured by value, as the local it came from is gone when the
            // clip event fires.
            RegisterHook(event.function, [this, hook = *setter] {
                switch (hook.kind) {
                case AnimSetterHook::Kind::Trigger:
                    AnimSetTrigger(hook.parameter);
                    break;
                case AnimSetterHook::Kind::Bool:
                    AnimSetBool(hook.parameter, hook.flag);
                    break;
                case AnimSetterHook::Kind::Float:
                    AnimSetFloat(hook.parameter, hook.number);
                    break;
                case AnimSetterHook::Kind::Speed:
                    AnimSetSpeed(hook.number);
                    break;
                }
            });
        }
    }
}

// Lists settings only. Run-time state such as currentHealth, the gun in hand and the limits at the
// sides is left out, since Start or Update works it out.
void PlayerController::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("moveSpeed", moveSpeed);
    visitor.Field("limitAbovePos", limitAbovePos);
    visitor.Field("limitBelowPos", limitBelowPos);
    platform::DescribeClip(visitor, "soundHurt", soundHurt);
    platform::DescribeClip(visitor, "soundDie", soundDie);
    visitor.Field("blockWayLayerMask", blockWayLayerMask);
    visitor.Field("health", health);
    visitor.Field("healthBarOffset", healthBarOffset);
    visitor.Field("grenade", grenade);
    visitor.Field("throwPoint", throwPoint);
    visitor.Field("targetLayer", targetLayer);
    platform::DescribeClip(visitor, "throwGrenadeSound", throwGrenadeSound);
}
