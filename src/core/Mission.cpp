/*
 * Names a mission's fields to a visitor and gives each mission type its objective line.
 */
#include "core/Mission.h"

#include "platform/resources/FieldVisitor.h"

void Mission::Describe(platform::FieldVisitor& v) {
    v.Field("missionType", missionType);
    v.Field("showHelicopter", showHelicopter);
    v.Field("timer", timer);
}

const char* MissionObjectiveText(MISSION_TYPE type) {
    switch (type) {
    case MISSION_TYPE::Normal:
        return "Reach the helicopter!";
    case MISSION_TYPE::Survior:
        return "Hold out until the helicopter comes!";
    case MISSION_TYPE::DefenseFence:
        return "Defend the fence!";
    case MISSION_TYPE::ProtectMan:
        return "Get the survivor to the helicopter!";
    }
    // Reached only by a value outside the enumerators; MissionManager builds a string from the
    // result, so it must not be null.
    return "";
}
