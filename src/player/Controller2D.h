#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/LayerMask.h"
#include "player/CollisionInfo.h"
#include "player/RaycastController.h"

// Moves a box-shaped body through level geometry by the displacement its owner asks for, cut short by
// short rays against `collisionMask`: walls, floors and ceilings stop it, slopes up to `maxClimbAngle`
// are climbed and down to `maxDescendAngle` followed, and platforms tagged "Through" are passed from
// below and dropped through on request. `collisions` tells what the move touched.
class Controller2D : public RaycastController {
public:
    float maxClimbAngle = 80;
    float maxDescendAngle = 80;
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    platform::Vector2 playerInput; // only its y is read: -1 drops through "Through" platforms
    bool HandlePhysic = true;      // false: walls, floors and ceilings are not tested
    bool inverseGravity = false;   // "down" is world up
    bool isFacingRight = false;    // used by the ground-ahead probe when the body stands still
    bool ignoreCheckGroundAhead = true;
    bool isWall = false;

    void Start() override;

    void Move(platform::Vector3 velocity, bool standingOnPlatform, bool isFacingRight,
              bool ignoreCheckGroundAhead);
    void Move(platform::Vector3 velocity, platform::Vector2 input, bool standingOnPlatform = false);

    void HorizontalCollisions(platform::Vector3& velocity);
    void VerticalCollisions(platform::Vector3& velocity);
    void DescendSlope(platform::Vector3& velocity);
    void ClimbSlope(platform::Vector3& velocity, float slopeAngle);
    bool CheckGroundedAhead(platform::Vector3 velocity);
    void ResetFallingThroughPlatform();

    // Whether a collider on `mask` within `length` of `origin` along `direction` (of any length) stops a
    // move that way. A ray that starts on a collider's outline or inside it meets that collider at
    // distance 0 in every direction, so such a collider stops only a move into it, against the outward
    // side nearest to the start: a body touching a wall can always step back from it. Without a direction
    // anything at the start blocks.
    static bool IsWayBlocked(platform::Vector2 origin, platform::Vector2 direction, float length,
                             platform::LayerMask mask);
    // Outward unit normal of the side of `bounds` nearest to `point` (inside or out).
    static platform::Vector2 NearestSideNormal(const platform::Bounds& bounds, platform::Vector2 point);
};
