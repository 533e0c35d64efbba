/*
 * Turns scene transforms into the planar affines and body placements that physics works with.
 * WorldAffine flattens a chain of parents into two axes and an origin, PlacementOf takes from it
 * the position and angle a body can carry, and RelativeTo expresses an affine in that body's
 * frame, which leaves scale and mirroring in the shape coordinates. The NearlyEqual overloads
 * decide when two such results differ enough to act on.
 */
#include "platform/physics/PhysicsMath.h"

#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

struct Matrix3 {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};
    Vector3 t;
    Vector3 Rotate(Vector3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
};

// Recurses to the root and composes on the way back. The fingerprint mixes in the address of each
// parent, nearest first, but not the transform itself, so it follows changes of parentage and not
// of position.
Matrix3 WorldMatrix(const Transform& transform, std::size_t* ancestry) {
    Quaternion r = transform.localRotation();
    Vector3 s = transform.localScale();
    Matrix3 local;
    local.c0 = r * Vector3{s.x, 0, 0};
    local.c1 = r * Vector3{0, s.y, 0};
    local.c2 = r * Vector3{0, 0, s.z};
    local.t = transform.localPosition();
    const Transform* parent = transform.parent();
    if (!parent) return local;
    if (ancestry)
        *ancestry = *ancestry * 1000003u ^ static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(parent));
    Matrix3 p = WorldMatrix(*parent, ancestry);
    Matrix3 world;
    world.c0 = p.Rotate(local.c0);
    world.c1 = p.Rotate(local.c1);
    world.c2 = p.Rotate(local.c2);
    world.t = p.Rotate(local.t) + p.t;
    return world;
}

} // namespace

Affine2 WorldAffine(const Transform& transform, std::size_t* ancestry) {
    if (ancestry) *ancestry = 1;
    Matrix3 m = WorldMatrix(transform, ancestry);
    return {{m.c0.x, m.c0.y}, {m.c1.x, m.c1.y}, {m.t.x, m.t.y}};
}

BodyPlacement PlacementOf(const Affine2& affine) {
    BodyPlacement placement;
    placement.position = affine.origin;
    // An up axis of (-1, 0) gives atan2(1, 0), a quarter turn counter-clockwise. With the up axis
    // scaled to nothing the right axis decides, and with both gone the angle stays 0.
    if (affine.axisY.SqrMagnitude() > 1e-12f)
        placement.angle = std::atan2(-affine.axisY.x, affine.axisY.y);
    else if (affine.axisX.SqrMagnitude() > 1e-12f)
        placement.angle = std::atan2(affine.axisX.y, affine.axisX.x);
    return placement;
}

Affine2 RelativeTo(const BodyPlacement& placement, const Affine2& affine) {
    float c = std::cos(placement.angle), s = std::sin(placement.angle);
    auto unrotate = [c, s](Vector2 v) { return Vector2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    return {unrotate(affine.axisX), unrotate(affine.axisY), unrotate(affine.origin - placement.position)};
}

bool NearlyEqual(float a, float b, float tolerance) {
    // Absolute near zero, relative for large values: a tolerance of 4e-7 allows about 4e-4 at
    // 1000.
    return std::fabs(a - b) <= tolerance * (1.0f + std::max(std::fabs(a), std::fabs(b)));
}

bool NearlyEqual(Vector2 a, Vector2 b, float tolerance) {
    return NearlyEqual(a.x, b.x, tolerance) && NearlyEqual(a.y, b.y, tolerance);
}

// Float noise of a transform read back after the body wrote it must not count as a move; a few ulps of
// the coordinates is far below anything a game moves by on purpose.
bool NearlyEqual(const BodyPlacement& a, const BodyPlacement& b) {
    return NearlyEqual(a.position, b.position, 4e-7f) && NearlyEqual(a.angle, b.angle, 2e-6f);
}

bool NearlyEqual(const Affine2& a, const Affine2& b) {
    return NearlyEqual(a.axisX, b.axisX, 1e-5f) && NearlyEqual(a.axisY, b.axisY, 1e-5f) &&
           NearlyEqual(a.origin, b.origin, 1e-5f);
}

b2CircleShape CircleOf(float radius) {
    b2CircleShape circle;
    circle.m_radius = radius > 0 ? radius : 0.0f;
    return circle;
}

b2PolygonShape BoxOf(Vector2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
    return box;
}

} // namespace platform
