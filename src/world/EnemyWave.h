#pragma once

#include "world/EnemySpawn.h"

#include <vector>

namespace platform {
class FieldVisitor;
}

// A wave of enemies: its entries run one after the other. Level data.
struct EnemyWave {
    float wait = 3; // seconds before the first entry is considered
    std::vector<EnemySpawn> enemySpawns;

    void Describe(platform::FieldVisitor& visitor);
};
