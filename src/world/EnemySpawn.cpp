/*
 * Hands a wave entry's fields to a visitor under fixed names, so its place, timing, count and
 * strength can be handled without knowing the struct.
 */
#include "world/EnemySpawn.h"

#include "platform/resources/FieldVisitor.h"

void EnemySpawn::Describe(platform::FieldVisitor& v) {
    v.Field("spawnPos", spawnPos);
    v.Field("wait", wait);
    v.Field("enemy", enemy);
    v.Field("numberEnemy", numberEnemy);
    v.Field("rateMin", rateMin);
    v.Field("rateMax", rateMax);
    v.Field("customHealth", customHealth);
    v.Field("customSpeed", customSpeed);
    v.Field("randomSpeed", randomSpeed);
    v.Field("customAttackDmg", customAttackDmg);
}
