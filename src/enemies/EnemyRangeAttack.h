#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>

namespace platform {
class GameObject;
}

// An enemy's gun: instant shots along its facing, one or two a time, with tracer, muzzle flash and a
// spent shell from the pool.
class EnemyRangeAttack : public platform::Component {
public:
    platform::LayerMask enemyLayer; // what the shots and the check can hit
    platform::Ref<platform::GameObject> checkPoint;
    platform::Ref<platform::GameObject> firePoint;
    platform::AudioClipPtr soundShoot;
    float soundShootVolume = 0.5f;
    float damage = 30; // a shot deals 90 % to 100 % of it
    float detectDistance = 5;
    float shootingRate = 1;
    float lastShoot = 0;
    platform::TemplateRef shellFX;
    platform::Ref<platform::GameObject> shellPoint;
    platform::AudioClipPtr shellSound;
    float shellSoundVolume = 0.5f;
    platform::TemplateRef muzzleTracerFX;
    platform::TemplateRef muzzleFX;
    bool dualShot = false;
    float fireSecondGunDelay = 0.1f; // between the two shots, and after the last

    // Length of a shot's ray.
    static constexpr float range = 100;

    bool isAttacking() const { return attacking; }
    bool AllowAction() const;
    bool CheckPlayer(bool isFacingRight);
    void Action();
    void Shoot(bool isFacingRight);
    void EndAttack();
    platform::Vector3 firePosition() const;

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine FireCo(bool isFacingRight);
    void FireOnce(platform::Vector2 direction);
    platform::Vector3 PositionOf(const platform::Ref<platform::GameObject>& point) const;

    bool attacking = false;
};
