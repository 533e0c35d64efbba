/*
 * Hands a wave's starting delay and its entries to a visitor.
 */
#include "world/EnemyWave.h"

#include "platform/resources/FieldVisitor.h"

void EnemyWave::Describe(platform::FieldVisitor& v) {
    v.Field("wait", wait);
    v.Field("enemySpawns", enemySpawns);
}
