/*
 * Hands each setting of a phase to the visitor under its own name, which lets BossPhases describe
 * its whole list of phases as a single field.
 */
#include "enemies/boss/BossPhase.h"

#include "platform/resources/FieldVisitor.h"

void BossPhase::Describe(platform::FieldVisitor& v) {
    v.Field("healthPercent", healthPercent);
    v.Field("speedFactor", speedFactor);
    v.Field("damageFactor", damageFactor);
    v.Field("meleeRate", meleeRate);
    v.Field("shootingRate", shootingRate);
    v.Field("throwRate", throwRate);
    v.Field("chargeRate", chargeRate);
    v.Field("dualShot", dualShot);
    v.Field("numberMinionMax", numberMinionMax);
    v.Field("roarTime", roarTime);
    v.Field("showPart", showPart);
}
