/*
 * Builds a Box2D shape for a box or circle, syncs the world with the transforms and lets the world
 * find the first overlap on the mask's layers.
 */
#include "platform/physics/LayerColliders.h"

#include "platform/core/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace platform::LayerColliders {
namespace {

Collider2D* FirstOverlap(const b2Shape& shape, Vector2 point, float angleRadians, LayerMask mask) {
    // The sync must precede the lookup, or moved objects would be tested at their old places.
    Physics2D::SyncTransforms();
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world, or with a non-finite placement, the answer is null.
    if (!world || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(angleRadians))
        return nullptr;
    return world->FirstOverlap(shape, b2Transform(ToB2(point), b2Rot(angleRadians)), mask);
}

} // namespace

// The same shapes Physics2D's queries test.
Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask) {
    return FirstOverlap(BoxOf(size), point, angle * Mathf::Deg2Rad, mask);
}

Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask) {
    return FirstOverlap(CircleOf(radius), point, 0, mask);
}

} // namespace platform::LayerColliders
