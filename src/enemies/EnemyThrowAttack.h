#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>

namespace platform {
class GameObject;
}

// An enemy that lobs things: a free pooled copy of its projectile is launched up and forwards under
// physics, spinning, carrying the enemy's damage.
class EnemyThrowAttack : public platform::Component {
public:
    float angleThrow = 60; // launch angle in degrees when throwing to the right
    float throwForceMin = 290;
    float throwForceMax = 320;
    float addTorque = 100;
    float throwRate = 0.5f;
    float damage = 30; // handed to the thrown projectile
    platform::Ref<platform::GameObject> throwPosition;
    platform::TemplateRef _Grenade; // the thrown projectile, with a physics body (pooled)
    platform::AudioClipPtr soundAttack;
    float lastShoot = 0;
    platform::LayerMask targetPlayer;
    platform::Ref<platform::GameObject> checkPoint;
    float radiusDetectPlayer = 5;

    // Launch angle when throwing to the left.
    static constexpr float angleThrowLeft = 135;

    bool isAttacking() const { return false; } // nothing marks a throw as under way
    bool AllowAction() const;
    bool CheckPlayer();
    void Action();
    // The thrown copy, or null without a projectile template.
    platform::GameObject* Throw(bool isFacingRight);

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
