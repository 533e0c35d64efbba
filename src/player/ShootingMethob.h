#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// How a gun fires: once per press, or for as long as the button is held.
enum class ShootingMethob : std::int32_t { SingleShoot = 0, AutoShoot = 1 };
ENUM_NAMES(ShootingMethob, SingleShoot, AutoShoot)
