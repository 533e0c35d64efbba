#pragma once

// Conversions between the scene's transforms and Box2D's placements. Engine-internal.

#include "platform/core/Transform.h"
#include "platform/physics/Affine2.h"

#include <box2d/box2d.h>
#include <cmath>
#include <cstddef>

namespace platform {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Where a body stands: the rotation a body can carry, the rest (scale, mirroring) goes into the shapes.
struct BodyPlacement {
    Vector2 position;
    float angle = 0; // radians
};

// The transform's world placement as seen in the plane; `ancestry` receives a fingerprint of its parents.
Affine2 WorldAffine(const Transform& transform, std::size_t* ancestry = nullptr);

// The turn of the object's up direction, so a half turn about the vertical axis mirrors the shapes
// instead of turning the body upside down.
BodyPlacement PlacementOf(const Affine2& affine);

// The affine as seen from a body standing at `placement`.
Affine2 RelativeTo(const BodyPlacement& placement, const Affine2& affine);

// The shapes of the circle and box queries and casts. A box keeps some extent for the distance routines;
// a tenth of a millimetre is nothing to a game.
b2CircleShape CircleOf(float radius);
b2PolygonShape BoxOf(Vector2 size);

bool NearlyEqual(float a, float b, float tolerance);
bool NearlyEqual(Vector2 a, Vector2 b, float tolerance);
bool NearlyEqual(const BodyPlacement& a, const BodyPlacement& b);
bool NearlyEqual(const Affine2& a, const Affine2& b);

} // namespace platform
