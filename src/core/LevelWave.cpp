/*
 * Makes the level that wakes the current LevelWave and names its mission fields to a visitor.
 */
#include "core/LevelWave.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(LevelWave);

void LevelWave::Awake() {
    instance.Claim(*this);
}

void LevelWave::Describe(platform::FieldVisitor& v) {
    v.Field("mission", mission);
    v.Field("missionInformation", missionInformation);
}
