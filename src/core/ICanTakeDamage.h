#pragma once

#include "core/BodyPart.h"
#include "core/WeaponEffect.h"
#include "platform/core/Vector.h"

namespace platform {
class GameObject;
}

// Everything that can be hurt. Callers look for it as a component of the object they struck.
class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;

    // damage: health points (whole-number receivers truncate towards zero).
    // force: push of the hit in world units; the receiver takes its horizontal sign from the instigator.
    // hitPoint: the world point struck, where hit effects go.
    // instigator: the object that dealt the hit; never null.
    // weaponEffect: the shot's elemental record, or null when it carries none.
    // forceEffect: overrides the record's effect type unless NONE.
    virtual void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                            platform::GameObject* instigator, BODYPART bodyPart,
                            const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) = 0;
};
