/*
 * Cuts a requested displacement down to what the level geometry allows, then translates the body
 * by the result. Both Move overloads end in one sequence: ray origins are refreshed, `collisions`
 * is cleared, and one velocity passes by reference through the descent, horizontal and vertical
 * steps, each working on what the one before left. The steps also communicate through
 * `collisions`, whose slope flags and angle decide how a later step trims x or y. The translation
 * comes last, so the rays start from where the body stood before the move.
 */
#include "player/Controller2D.h"

#include "platform/core/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr float degToRad = 0.017453292f;
constexpr float radToDeg = 57.29578f;

// Unsigned angle between two directions, in degrees.
float Angle(Vector2 from, Vector2 to) {
    float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    return std::acos(std::clamp(Vector2::Dot(from, to) / lengths, -1.0f, 1.0f)) * radToDeg;
}

} // namespace

void Controller2D::Start() {
    RaycastController::Start();
    collisions.faceDir = 1;
}

// Keeps the facing for the ground-ahead probe and passes zero input, so a move made this way
// cannot start a drop through a platform.
void Controller2D::Move(Vector3 velocity, bool standingOnPlatform, bool facingRight, bool ignoreGroundAhead) {
    isFacingRight = facingRight;
    ignoreCheckGroundAhead = ignoreGroundAhead;
    Move(velocity, Vector2{0, 0}, standingOnPlatform);
}

void Controller2D::Move(Vector3 velocity, Vector2 input, bool standingOnPlatform) {
    if (!Box()) return; // nothing to lay the rays on
    CalculateRaySpacing();
    UpdateRaycastOrigins();
    // Must come before DescendSlope, which sets flags that Reset clears.
    collisions.Reset();
    // Taken before DescendSlope changes the velocity, so HorizontalCollisions can undo the
    // descent.
    collisions.velocityOld = velocity;
    playerInput = input;

    // Without sideways motion the last facing stands, so the horizontal rays still have a side to
    // test.
    if (velocity.x != 0) collisions.faceDir = static_cast<int>(Mathf::Sign(velocity.x));
    if (velocity.y < 0) DescendSlope(velocity);
    if (HandlePhysic) {
        HorizontalCollisions(velocity);
        if (velocity.y != 0) VerticalCollisions(velocity);
    }
    CheckGroundedAhead(velocity);
    transform()->Translate(velocity);
    // Set after the tests, so a body carried by a platform counts as grounded even when no ray met
    // it.
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(Vector3& velocity) {
    float directionX = static_cast<float>(collisions.faceDir);
    isWall = false;
    float rayLength = std::fabs(velocity.x) + skinWidth;
    // A body standing still still feels a wall right next to it.
    if (std::fabs(velocity.x) < skinWidth) rayLength = 5 * skinWidth;
    Vector2 up = transform()->up();

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vector2 rayOrigin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        rayOrigin += up * (horizontalRaySpacing * static_cast<float>(i));
        RaycastHit2D hit =
            Physics2D::Raycast(rayOrigin, Vector2::Right() * directionX, rayLength, collisionMask);
        if (!hit || hit.distance == 0) continue; // from inside a collider: nothing to stop against

        float slopeAngle = Angle(hit.normal, up);
        if (slopeAngle > 85 && slopeAngle < 95) isWall = true;

        if (i == 0 && slopeAngle <= maxClimbAngle) {
            // Going down one slope and meeting a rising one, as at the bottom of a V: the descent
            // is dropped and the climb starts from the velocity asked for.
            if (collisions.descendingSlope) {
                collisions.descendingSlope = false;
                velocity = collisions.velocityOld;
            }
            // Reach the foot of a new slope first; only the rest of the move climbs.
            float distanceToSlopeStart = 0;
            // With a skin of 0.02, a hit at 0.1 and an x of 0.2, 0.08 is spent reaching the slope
            // and 0.12 climbs; the 0.08 is added back afterwards.
            if (slopeAngle != collisions.slopeAngleOld) {
                distanceToSlopeStart = hit.distance - skinWidth;
                velocity.x -= distanceToSlopeStart * directionX;
            }
            ClimbSlope(velocity, slopeAngle);
            velocity.x += distanceToSlopeStart * directionX;
        }

        // During a climb only a face too steep to walk cuts the move short; higher rays meeting a
        // walkable slope are ignored.
        if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
            velocity.x = (hit.distance - skinWidth) * directionX;
            // Later rays reach no further than this hit, so a more distant wall cannot lengthen
            // the move again.
            rayLength = hit.distance;
            if (collisions.climbingSlope)
                velocity.y = std::tan(collisions.slopeAngle * degToRad) * std::fabs(velocity.x);
            collisions.left = directionX == -1;
            collisions.right = directionX == 1;
            collisions.ClosestHit = hit;
        }
    }
}

void Controller2D::ClimbSlope(Vector3& velocity, float slopeAngle) {
    float moveDistance = std::fabs(velocity.x);
    // The sideways distance is spent along the slope: 0.2 at 30 degrees gives a rise of 0.1 and an
    // x of about 0.173.
    float climbVelocityY = std::sin(slopeAngle * degToRad) * moveDistance;
    // climbingSlope stays false here, so the caller cuts x at the slope as it would at a wall.
    if (velocity.y > climbVelocityY) return; // jumping faster than the slope rises
    velocity.y = climbVelocityY;
    velocity.x = std::cos(slopeAngle * degToRad) * moveDistance * Mathf::Sign(velocity.x);
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
}

void Controller2D::VerticalCollisions(Vector3& velocity) {
    float directionY = Mathf::Sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;
    float upSign = inverseGravity ? -1.0f : 1.0f;

    for (int i = 0; i < verticalRayCount; ++i) {
        Vector2 rayOrigin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        // Shifted by the x already settled, so the rays test the place the body is about to
        // occupy. This is why the horizontal step runs first.
        rayOrigin += Vector2::Right() * (verticalRaySpacing * static_cast<float>(i) + velocity.x);
        RaycastHit2D hit =
            Physics2D::Raycast(rayOrigin, Vector2::Up() * directionY, rayLength, collisionMask);
        if (!hit) continue;

        if (hit.collider->CompareTag("Through")) {
            // Passed when moving against gravity, or when the ray starts inside the platform.
            if (directionY == upSign || hit.distance == 0) continue;
            if (collisions.fallingThroughPlatform) continue;
            if (playerInput.y == -1) {
                // The flag outlives this move, so the platform stays passable until the delayed
                // call clears it, even if the input is released.
                collisions.fallingThroughPlatform = true;
                Invoke(&Controller2D::ResetFallingThroughPlatform, 0.2f);
                continue;
            }
        }

        velocity.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        // A ceiling that cuts the rise must cut x in proportion to keep to the slope: at 45
        // degrees, a rise of 0.05 leaves an x of 0.05.
        if (collisions.climbingSlope)
            velocity.x = velocity.y / std::tan(collisions.slopeAngle * degToRad) * Mathf::Sign(velocity.x);
        collisions.below = directionY == -1;
        collisions.above = directionY == 1;
        // directionY is in world terms, while below and above follow gravity.
        if (inverseGravity) std::swap(collisions.below, collisions.above);
        collisions.ClosestHit = hit;
        collisions.hitBelowObj.Reset();
        collisions.hitAboveObj.Reset();
        if (directionY == -1) collisions.hitBelowObj.Reset(hit.collider->gameObject());
        if (directionY == 1) collisions.hitAboveObj.Reset(hit.collider->gameObject());
    }

    if (collisions.climbingSlope) {
        // The slope may change within this step: stop at the start of the next one.
        float directionX = Mathf::Sign(velocity.x);
        rayLength = std::fabs(velocity.x) + skinWidth;
        Vector2 up = transform()->up(), right = transform()->right();
        Vector2 rayOrigin =
            (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) + up * velocity.y;
        RaycastHit2D hit = Physics2D::Raycast(rayOrigin, right * directionX, rayLength, collisionMask);
        if (hit) {
            float slopeAngle = Angle(hit.normal, up);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

void Controller2D::DescendSlope(Vector3& velocity) {
    float directionX = Mathf::Sign(velocity.x);
    // From the rear bottom corner, which is the last to leave the slope.
    Vector2 rayOrigin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    // Unlimited in length, because the distance test below decides whether the slope is near
    // enough.
    RaycastHit2D hit = Physics2D::Raycast(rayOrigin, Vector2::Down(), Physics2D::Infinity, collisionMask);
    if (!hit) return;

    float slopeAngle = Angle(hit.normal, Vector2::Up());
    if (slopeAngle == 0 || slopeAngle > maxDescendAngle) return;
    if (Mathf::Sign(hit.normal.x) != directionX) return; // the slope must fall away ahead
    // Over an x of 0.2 a 30 degree slope falls about 0.115; a wider gap means the body is in the
    // air and keeps its own fall.
    if (hit.distance - skinWidth > std::tan(slopeAngle * degToRad) * std::fabs(velocity.x)) return;

    float moveDistance = std::fabs(velocity.x);
    float descendVelocityY = std::sin(slopeAngle * degToRad) * moveDistance;
    velocity.x = std::cos(slopeAngle * degToRad) * moveDistance * directionX;
    velocity.y -= descendVelocityY;
    collisions.slopeAngle = slopeAngle;
    collisions.descendingSlope = true;
    collisions.below = true;
}

bool Controller2D::CheckGroundedAhead(Vector3 velocity) {
    // The x has been through the collision steps by now, so a body stopped dead by a wall probes
    // on the isFacingRight side.
    float direction =
        velocity.x != 0 ? static_cast<float>(collisions.faceDir) : (isFacingRight ? 1.0f : -1.0f);
    Vector2 rayOrigin = direction == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    RaycastHit2D hit = Physics2D::Raycast(rayOrigin, Vector2::Down(), checkGroundAheadLength, collisionMask);
    if (hit) collisions.isGrounedAhead = true;
    return static_cast<bool>(hit);
}

void Controller2D::ResetFallingThroughPlatform() {
    collisions.fallingThroughPlatform = false;
}

bool Controller2D::IsWayBlocked(Vector2 origin, Vector2 direction, float length, LayerMask mask) {
    const bool moving = direction.SqrMagnitude() > 0;
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, direction, length, mask)) {
        if (hit.distance > 0 || !moving) return true;
        // Starting on the left side of a box, a move left gives a dot product of 1 and passes, a
        // move right gives -1 and is blocked, and sliding along the side gives 0 and passes.
        const Vector2 outward = NearestSideNormal(hit.collider->bounds(), origin);
        if (Vector2::Dot(direction, outward) < 0) return true;
    }
    return false;
}

Vector2 Controller2D::NearestSideNormal(const Bounds& bounds, Vector2 point) {
    const Vector2 lo = bounds.min(), hi = bounds.max();
    // Depth of the point behind each side; negative when it lies outside that side.
    const float left = point.x - lo.x, right = hi.x - point.x, below = point.y - lo.y, above = hi.y - point.y;
    // For a box from (0, 0) to (4, 2) and the point (1, 1.8) the depths are 1, 3, 1.8 and 0.2, so
    // the top is nearest. Ties go to the side tested first below.
    const float nearest = std::min({left, right, below, above});
    if (nearest == left) return Vector2::Left();
    if (nearest == right) return Vector2::Right();
    if (nearest == below) return Vector2::Down();
    return Vector2::Up();
}
