#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// The part of a body a hit struck. Enemies accept it without changing the damage.
enum class BODYPART : std::int32_t {
    NONE = 0,
    HEAD = 1,
    BODY = 2,
    LEG_LEFT = 3,
    LEG_RIGHT = 4,
    KNEE_LEFT = 5,
    KNEE_RIGHT = 6,
};
ENUM_NAMES(BODYPART, NONE, HEAD, BODY, LEG_LEFT, LEG_RIGHT, KNEE_LEFT, KNEE_RIGHT)
