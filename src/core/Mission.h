#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

namespace platform {
class FieldVisitor;
}

enum class MISSION_TYPE : std::int32_t { Normal = 0, Survior = 1, DefenseFence = 2, ProtectMan = 3 };
ENUM_NAMES(MISSION_TYPE, Normal, Survior, DefenseFence, ProtectMan)

enum class SHOW_HELICOPTER : std::int32_t { OnStart = 0, Timer = 1 };
ENUM_NAMES(SHOW_HELICOPTER, OnStart, Timer)

// What a level asks of the player, edited in the level template.
struct Mission {
    MISSION_TYPE missionType = MISSION_TYPE::Normal;
    SHOW_HELICOPTER showHelicopter = SHOW_HELICOPTER::OnStart;
    float timer = 180; // seconds of countdown when the helicopter comes on a timer

    void Describe(platform::FieldVisitor& visitor);
};

// The objective line shown for a mission type.
const char* MissionObjectiveText(MISSION_TYPE type);
