#pragma once

#include <string>

namespace platform {
class FieldVisitor;
}

// One stage of a boss fight: what changes when the boss's health falls to healthPercent of its full
// health. Rates and counts of 0 or below leave the value as it was.
struct BossPhase {
    float healthPercent = 50;
    float speedFactor = 1;  // walking speed multiplied by
    float damageFactor = 1; // blows, shots, throws and rushes multiplied by
    float meleeRate = 0;
    float shootingRate = 0;
    float throwRate = 0;
    float chargeRate = 0;
    bool dualShot = false; // turns the second shot on (never off)
    int numberMinionMax = 0;
    float roarTime = 1;   // seconds it stands roaring (trigger "rage") before it fights on
    std::string showPart; // a rig part switched on for the rest of the fight ("Image/Body/Torso/Head/Glow")

    void Describe(platform::FieldVisitor& visitor);
};
