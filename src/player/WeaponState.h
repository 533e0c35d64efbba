#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// What the player holds.
enum class WEAPON_STATE : std::int32_t { MELEE = 0, GUN = 1 };
ENUM_NAMES(WEAPON_STATE, MELEE, GUN)

// Whether the gun in hand can fire; only AVAILABLE lets a shot through.
enum class GunHandlerState : std::int32_t { AVAILABLE = 0, SWAPPING = 1, RELOADING = 2, EMPTY = 3 };
ENUM_NAMES(GunHandlerState, AVAILABLE, SWAPPING, RELOADING, EMPTY)
