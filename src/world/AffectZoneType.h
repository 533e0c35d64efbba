#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// The special attack an area effect makes on the enemies standing in it.
enum class AffectZoneType : std::int32_t { Lighting = 0, Frozen = 1, Poison = 2 };
ENUM_NAMES(AffectZoneType, Lighting, Frozen, Poison)
