/*
 * Passes the effect kind, damage range, chances and durations of a shot to a field visitor, under
 * the same names the members have.
 */
#include "core/WeaponEffect.h"

#include "platform/resources/FieldVisitor.h"

void WeaponEffect::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("effectType", effectType);
    visitor.Field("normalDamageMin", normalDamageMin);
    visitor.Field("normalDamageMax", normalDamageMax);
    visitor.Field("poisonChance", poisonChance);
    visitor.Field("poisonTime", poisonTime);
    visitor.Field("poisonDamagePerSec", poisonDamagePerSec);
    visitor.Field("freezeChance", freezeChance);
    visitor.Field("freezeTime", freezeTime);
}
