#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// What an enemy is doing. Nothing enters HIT by itself; it exists for SetEnemyState.
enum class ENEMYSTATE : std::int32_t { SPAWNING = 0, IDLE = 1, ATTACK = 2, WALK = 3, HIT = 4, DEATH = 5 };
ENUM_NAMES(ENEMYSTATE, SPAWNING, IDLE, ATTACK, WALK, HIT, DEATH)

// The one elemental effect in force on an enemy. EXPLOSION marks a blow-up death.
enum class ENEMYEFFECT : std::int32_t {
    NONE = 0,
    BURNING = 1,
    FREEZE = 2,
    SHOKING = 3,
    POISON = 4,
    EXPLOSION = 5
};
ENUM_NAMES(ENEMYEFFECT, NONE, BURNING, FREEZE, SHOKING, POISON, EXPLOSION)

// How an enemy enters the level.
enum class STARTBEHAVIOR : std::int32_t {
    NONE = 0,
    BURROWUP = 1,
    PARACHUTE = 2,
    WALK_RIGHT = 3,
    WALK_LEFT = 4
};
ENUM_NAMES(STARTBEHAVIOR, NONE, BURROWUP, PARACHUTE, WALK_RIGHT, WALK_LEFT)

// How an enemy leaves it: a death animation, at once, or in pieces.
enum class DIEBEHAVIOR : std::int32_t { NORMAL = 0, DESTROY = 1, BLOWUP = 2 };
ENUM_NAMES(DIEBEHAVIOR, NORMAL, DESTROY, BLOWUP)

enum class HITBEHAVIOR : std::int32_t { NONE = 0, CANKNOCKBACK = 1 };
ENUM_NAMES(HITBEHAVIOR, NONE, CANKNOCKBACK)

// The attack a ground enemy makes: its own melee rhythm, or shots, throws or nothing through its caller.
enum class ATTACKTYPE : std::int32_t { RANGE = 0, MELEE = 1, THROW = 2, NONE = 3 };
ENUM_NAMES(ATTACKTYPE, RANGE, MELEE, THROW, NONE)
