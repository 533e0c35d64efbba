/*
 * Hands the mission settings to a field visitor and maps each mission type to its fixed objective
 * line.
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
        return "Reach to the helicopter!";
    case MISSION_TYPE::Survior:
        return "Hold on and fight!";
    case MISSION_TYPE::DefenseFence:
        return "Defense the fence!";
    case MISSION_TYPE::ProtectMan:
        return "Rescue the babe";
    }
    // A value outside the four members gives an empty text rather than null, as MissionManager
    // builds a std::string from it.
    return "";
}
