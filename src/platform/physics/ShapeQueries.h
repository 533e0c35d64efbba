#pragma once

// Exact shape tests on Box2D shapes. Engine-internal.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace platform::ShapeQueries {

// Whether two shapes touch or overlap. Box2D keeps a skin of b2_polygonRadius around polygons and
// edges; these tests use the true outlines, so results match what the colliders describe.
bool Overlaps(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);
bool Overlaps(const b2Fixture& a, const b2Fixture& b);
// The same test for two circles given by their world centres.
bool CirclesOverlap(b2Vec2 a, float ra, b2Vec2 b, float rb);

struct CastHit {
    float fraction = 0; // of the translation
    b2Vec2 point;       // on the target's outline
    b2Vec2 normal;      // the target's outline normal at the point, facing the moving shape
};

// Sweeps `moving` along `translation` against a fixed `target` that it does not overlap at the start.
bool Cast(const b2Shape& target, const b2Transform& xt, const b2Shape& moving, const b2Transform& xm,
          b2Vec2 translation, CastHit& hit);

} // namespace platform::ShapeQueries
