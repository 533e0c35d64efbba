#pragma once

#include "core/WeaponEffect.h"
#include "platform/core/Vector.h"

namespace platform {
class GameObject;
}

// A separate hit box for one part of a body. Projectiles fall back to it only when the struck object
// carries no ICanTakeDamage.
class ICanTakeDamageBodyPart {
public:
    virtual ~ICanTakeDamageBodyPart() = default;

    // The percentages say how likely the hit is to push the body back, knock it down or shock it.
    virtual void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPosition,
                            platform::GameObject* instigator, const WeaponEffect* weaponEffect,
                            float pushBackPercent, float knockDownRagdollPercent, float shockPercent) = 0;
};
