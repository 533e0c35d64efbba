/*
 * Lays out evenly spaced rays along the box, pulled in by the skin. Start computes the spacing
 * from the box size, while the origins are world positions and need UpdateRaycastOrigins again
 * after the body moves.
 */
#include "player/RaycastController.h"

#include <algorithm>

using namespace platform;

void RaycastController::Awake() {
    if (!boxcollider) boxcollider.Reset(GetComponent<BoxCollider2D>());
    if (disableBoxColliderOnStart && boxcollider) boxcollider->SetEnabled(false);
}

void RaycastController::Start() {
    CalculateRaySpacing();
}

BoxCollider2D* RaycastController::Box() {
    if (!boxcollider) boxcollider.Reset(GetComponent<BoxCollider2D>());
    return boxcollider.Get();
}

Bounds RaycastController::SkinBounds() {
    Bounds bounds = Box() ? Box()->bounds() : Bounds{Vector2(transform()->position()), {}};
    // Expand changes the full size, hence the factor 2: a side of 1 becomes 0.97, losing 0.015 at
    // each end.
    bounds.Expand(skinWidth * -2);
    return bounds;
}

void RaycastController::CalculateRaySpacing() {
    Bounds bounds = SkinBounds();
    // At least two rays, one per corner, keep the divisors below from reaching zero. Four rays on
    // a side of 0.97 lie about 0.323 apart.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    horizontalRaySpacing = bounds.size.y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = bounds.size.x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
    Bounds bounds = SkinBounds();
    Vector2 lo = bounds.min(), hi = bounds.max();
    raycastOrigins.bottomLeft = {lo.x, lo.y};
    raycastOrigins.bottomRight = {hi.x, lo.y};
    raycastOrigins.topLeft = {lo.x, hi.y};
    raycastOrigins.topRight = {hi.x, hi.y};
}
