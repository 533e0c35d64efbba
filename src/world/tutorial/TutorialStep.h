#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>
#include <string>

namespace platform {
class FieldVisitor;
}

// What the player has to do to finish a step of the guided level.
enum class TutorialGoal : std::int32_t { Move = 0, Shoot = 1, Melee = 2, Grenade = 3, Helicopter = 4 };
ENUM_NAMES(TutorialGoal, Move, Shoot, Melee, Grenade, Helicopter)

// One step of the guided level: its goal, its prompt for touch play and for keys or a controller, and
// the enemies it brings in ahead of the player. Scene data.
struct TutorialStep {
    TutorialGoal goal = TutorialGoal::Move;
    std::string touchText;  // names the on-screen control
    std::string keysText;   // names the key and the controller button
    float moveDistance = 3; // Move: how far the player has to walk, world units
    int enemyCount = 0;
    float enemyAhead = 6; // where the first enemy appears, world units ahead of the player

    void Describe(platform::FieldVisitor& visitor);
};
