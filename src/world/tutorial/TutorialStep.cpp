/*
 * Hands each field of a step to the visitor under the field's own name, in the order they are
 * declared.
 */
#include "world/tutorial/TutorialStep.h"

#include "platform/resources/FieldVisitor.h"

void TutorialStep::Describe(platform::FieldVisitor& v) {
    v.Field("goal", goal);
    v.Field("touchText", touchText);
    v.Field("keysText", keysText);
    v.Field("moveDistance", moveDistance);
    v.Field("enemyCount", enemyCount);
    v.Field("enemyAhead", enemyAhead);
}
