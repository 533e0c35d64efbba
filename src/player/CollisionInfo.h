#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/RaycastHit2D.h"

// What the last move of a Controller2D touched.
struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    platform::RaycastHit2D ClosestHit;
    platform::Ref<platform::GameObject> hitBelowObj;
    platform::Ref<platform::GameObject> hitAboveObj;
    bool isGrounedAhead = false;
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0;
    float slopeAngleOld = 0;
    platform::Vector3 velocityOld;
    int faceDir = 1;
    bool fallingThroughPlatform = false;

    // The hit record, the objects hit, the facing and the drop-through state carry over between moves.
    void Reset() {
        isGrounedAhead = false;
        climbingSlope = descendingSlope = false;
        above = below = left = right = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};
