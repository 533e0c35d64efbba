#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// Where the enemies of a wave entry appear: at an edge of the view, or burrowing up inside it.
enum class SpawnPos : std::int32_t { LeftAndRight = 0, Right = 1, Left = 2, Middle = 3 };
ENUM_NAMES(SpawnPos, LeftAndRight, Right, Left, Middle)
