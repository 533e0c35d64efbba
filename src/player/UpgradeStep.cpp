/*
 * Hands a step's two numbers to a visitor by name.
 */
#include "player/UpgradeStep.h"

#include "platform/resources/FieldVisitor.h"

void UpgradeStep::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("price", price);
    visitor.Field("damage", damage);
}
