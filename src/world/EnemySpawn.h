#pragma once

#include "platform/resources/TemplateRef.h"
#include "world/SpawnPos.h"

#include <vector>

namespace platform {
class FieldVisitor;
}

// One entry of a wave: which enemies, how many, where, how fast one after the other, and how much
// stronger than their templates they come. Level data.
struct EnemySpawn {
    SpawnPos spawnPos = SpawnPos::LeftAndRight;
    float wait = 3;                           // seconds before the entry starts
    std::vector<platform::TemplateRef> enemy; // each enemy picks one of these at random
    int numberEnemy = 5;
    float rateMin = 1; // pause after each enemy, seconds
    float rateMax = 2;
    float customHealth = 0;    // extra health as a fraction of the template's (0 = none)
    float customSpeed = 0;     // extra walking speed as a fraction of the template's (0 = none)
    bool randomSpeed = true;   // draw the extra speed from 0 up to customSpeed instead of using all of it
    float customAttackDmg = 0; // extra attack damage as a fraction (0 = none)

    void Describe(platform::FieldVisitor& visitor);
};
