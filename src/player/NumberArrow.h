#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// Arrows per shot chosen on the boost panel.
enum class NumberArrow : std::int32_t { Single = 0, Double = 1 };
ENUM_NAMES(NumberArrow, Single, Double)
