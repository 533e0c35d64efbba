#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace platform::ShapeQueries {
namespace {

float OutlineRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

struct Separation {
    float gap = 0;          // between the true outlines; negative when they overlap
    float coreDistance = 0; // between the shapes without their radii
    b2Vec2 pointA;
    b2Vec2 pointB;
};

Separation Measure(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb,
                   const b2Transform& xb, float radii) {
    b2DistanceInput input;
    input.proxyA = pa;
    input.proxyB = pb;
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return {output.distance - radii, output.distance, output.pointA, output.pointB};
}

} // namespace

bool Overlaps(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    if (a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_circle) {
        // Two points: the distance routine would measure exactly this, only slower.
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        return CirclesOverlap(b2Mul(xa, ca.m_p), a.m_radius, b2Mul(xb, cb.m_p), b.m_radius);
    }
    b2DistanceProxy pa, pb;
    pa.Set(&a, 0);
    pb.Set(&b, 0);
    return Measure(pa, xa, pb, xb, OutlineRadius(a) + OutlineRadius(b)).gap <= 10.0f * b2_epsilon;
}

bool CirclesOverlap(b2Vec2 a, float ra, b2Vec2 b, float rb) {
    return b2Distance(a, b) - (ra + rb) <= 10.0f * b2_epsilon;
}

bool Overlaps(const b2Fixture& a, const b2Fixture& b) {
    return Overlaps(*a.GetShape(), a.GetBody()->GetTransform(), *b.GetShape(), b.GetBody()->GetTransform());
}

bool Cast(const b2Shape& target, const b2Transform& xt, const b2Shape& moving, const b2Transform& xm,
          b2Vec2 translation, CastHit& hit) {
    float length = translation.Length();
    if (!(length > 0)) return false;
    b2DistanceProxy pa, pb;
    pa.Set(&target, 0);
    pb.Set(&moving, 0);
    float ra = OutlineRadius(target);
    float radii = ra + OutlineRadius(moving);

    // b2ShapeCast finds the time of impact quickly, but against its skinned shapes: polygons stop a skin
    // short, circles may end a skin deep. Step back past the skin and close the gap on the true outlines
    // (the distance of convex shapes under a straight sweep is convex, so Newton steps never overshoot).
    b2ShapeCastInput castInput;
    castInput.proxyA = pa;
    castInput.proxyB = pb;
    castInput.transformA = xt;
    castInput.transformB = xm;
    castInput.translationB = translation;
    b2ShapeCastOutput castOutput;
    float t = 0;
    b2Vec2 normal(-translation.x / length, -translation.y / length);
    if (b2ShapeCast(&castOutput, &castInput)) {
        t = std::max(0.0f, castOutput.lambda - 2.0f * b2_polygonRadius / length);
        if (castOutput.normal.LengthSquared() > 0.5f)
            normal = b2Dot(castOutput.normal, translation) <= 0 ? castOutput.normal : -castOutput.normal;
    }

    constexpr float tolerance = 5e-5f;
    Separation s;
    for (int i = 0; i < 24; ++i) {
        b2Transform at = xm;
        at.p += t * translation;
        s = Measure(pa, xt, pb, at, radii);
        // Close to contact the witness points coincide and say nothing about the direction: keep the last.
        if (s.coreDistance > 1e-4f) {
            normal = s.pointB - s.pointA;
            normal *= 1.0f / s.coreDistance;
        }
        if (std::fabs(s.gap) <= tolerance) break;
        float approach = -b2Dot(translation, normal);
        if (approach <= 1e-7f * length) return false; // moving apart or along the surface
        t += s.gap / approach;
        if (t > 1) return false;
        t = std::max(t, 0.0f);
    }
    if (std::fabs(s.gap) > 1e-3f) return false;
    hit.fraction = t;
    hit.point = s.pointA + ra * normal;
    hit.normal = normal;
    return true;
}

} // namespace platform::ShapeQueries
