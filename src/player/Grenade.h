#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/TemplateRef.h"

#include <optional>
#include <string_view>

namespace platform {
class Rigidbody2D;
}

// A thrown grenade (a pooled copy). It flies under physics from where it was switched on and blows up once
// it has fallen offsetBlowY below that height, whatever it met on the way, hurting everything damageable
// on targetLayer within radius.
class Grenade : public platform::Component {
public:
    float damage = 100;
    float radius = 3;
    platform::LayerMask targetLayer;
    platform::AudioClipPtr sound;
    platform::Vector2 force{5, 10}; // launch velocity; x takes the facing's sign
    float torqueForce = 100;
    float offsetBlowY = -1;
    platform::TemplateRef blowFX; // pooled
    platform::Ref<platform::Rigidbody2D> rig;
    float beginY = 0;

    void SetDirection(bool isFacingRight);
    // Aims the next throw from `from` to blow up over `targetX`, its arc peaking no higher than `ceilingY`
    // (under the HUD): as fast upwards as `force` allows within that, and as fast sideways as the distance
    // needs, up to twice force.x. The throw after that one flies with `force` again unless aimed.
    void AimAt(platform::Vector2 from, float targetX, float ceilingY);
    std::optional<platform::Vector2> AimedVelocity() const { return aimed; }

    void OnEnable() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Explode();
    float Gravity() const;

    std::optional<platform::Vector2> aimed; // the launch velocity of the next throw, when aimed
};
