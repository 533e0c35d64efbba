#pragma once

namespace platform {
class GameObject;
}
struct EnemySpawn;

// What a wave does to the enemies it makes, kept apart from the wave timing.

// Raises health, walking speed and attack damage by the entry's fractions. Runs on a fresh copy before its
// start hook, so the enemy starts with the raised values. A copy without an Enemy is left as it is.
void TuneWaveEnemy(platform::GameObject& copy, const EnemySpawn& entry);

// Makes a just-activated copy burrow up out of the ground whatever its template's start says.
void BurrowUpWaveEnemy(platform::GameObject& copy);
