#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

namespace platform {
class FieldVisitor;
}

// The elemental kind of a hit.
enum class WEAPON_EFFECT : std::int32_t { NONE = 0, POISON = 1, FREEZE = 2, LIGHTING = 3 };
ENUM_NAMES(WEAPON_EFFECT, NONE, POISON, FREEZE, LIGHTING)

// The elemental effect a shot carries to its target; the target decides how to apply it. Guns carry none,
// projectiles carry their own.
struct WeaponEffect {
    WEAPON_EFFECT effectType = WEAPON_EFFECT::NONE;
    int normalDamageMin = 30;
    int normalDamageMax = 50;
    float poisonChance = 0.1f; // 0..1
    float poisonTime = 5;      // seconds
    float poisonDamagePerSec = 80;
    float freezeChance = 0.1f; // 0..1
    float freezeTime = 5;      // seconds

    void Describe(platform::FieldVisitor& visitor);
};
