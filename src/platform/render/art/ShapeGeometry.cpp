/*
 * Flattens ellipses, rounded rectangles, arcs, curves and strokes into polygons, and provides the
 * affine map that places them. Curved outlines take a scale that affects only how finely they are
 * divided, never their coordinates. Stroke returns overlapping pieces rather than one outline;
 * they are wound the same way so that a non-zero fill merges them instead of cancelling where they
 * overlap.
 */
#include "platform/render/art/ShapeGeometry.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// Scales, then rotates about origin, then moves by offset. The translation is chosen so that
// origin itself lands on origin + offset: with origin (10, 10), scale 2 and no rotation or offset,
// tx is 10 - 20 = -10, so x = 10 stays put and x = 11 goes to 12.
PixelAffine PixelAffine::Make(Vector2 origin, Vector2 scale, float rotateDegrees, Vector2 offset) {
    float r = rotateDegrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // Counter-clockwise on a y-down screen: (1, 0) turns towards (cos, -sin).
    PixelAffine m;
    m.a = cs * scale.x;
    m.b = -sn * scale.x;
    m.c = sn * scale.y;
    m.d = cs * scale.y;
    m.tx = origin.x + offset.x - (m.a * origin.x + m.c * origin.y);
    m.ty = origin.y + offset.y - (m.b * origin.x + m.d * origin.y);
    return m;
}

// The result applies this map first and n second; swapping them gives a different map unless the
// two commute.
PixelAffine PixelAffine::Then(const PixelAffine& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

// The square root of the area factor, which is the geometric mean of the two scales: 2 by 8 gives
// 4. The absolute value makes a mirrored map count like an unmirrored one.
float PixelAffine::MeanScale() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

namespace ShapeGeometry {
namespace {

int SegmentsFor(float radius, float sweepRadians) {
    if (radius <= Tolerance) return 3;
    // The angle whose chord strays from the arc by exactly Tolerance at this radius. Larger radii
    // therefore get more segments, up to the cap of 512.
    float perSegment = 2.0f * std::acos(std::max(-1.0f, 1.0f - Tolerance / radius));
    int n = static_cast<int>(std::ceil(std::fabs(sweepRadians) / std::max(perSegment, 1e-3f)));
    return std::clamp(n, 3, 512);
}

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

// Makes the signed area positive, which is clockwise as seen with y down. Ellipse already winds
// this way, so circles and oriented pieces can be mixed in one stroke.
void Orient(Polygon& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

// Chords cut inside a curve; pushing the vertices out by half the sagitta balances the area in and
// out, so flattened circles neither shrink nor grow.
float ChordCompensation(float stepRadians) {
    // For 8 segments the half step is 22.5 degrees and the factor about 1.040: vertices lie 4%
    // outside the circle and chord middles 4% inside.
    return 2.0f / (1.0f + std::cos(stepRadians * 0.5f));
}

Polygon Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    Polygon p{a, b, c, d};
    Orient(p);
    return p;
}

} // namespace

Polygon Ellipse(Vector2 center, Vector2 radii, float scale) {
    // The larger radius sets the count, so the flatter direction is divided at least as finely as
    // it needs.
    int n = std::max(8, SegmentsFor(std::max(radii.x, radii.y) * scale, 2 * Mathf::Pi));
    Polygon p;
    p.reserve(static_cast<std::size_t>(n));
    float k = ChordCompensation(2 * Mathf::Pi / static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        float t = 2 * Mathf::Pi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({center.x + radii.x * k * std::cos(t), center.y + radii.y * k * std::sin(t)});
    }
    return p;
}

Polygon RoundedRect(Vector2 topLeft, Vector2 size, std::array<float, 4> radii, float scale) {
    // Half the shorter side keeps neighbouring corners from overlapping: a 10 by 4 box limits a
    // radius of 5 to 2.
    float limit = std::min(size.x, size.y) * 0.5f;
    for (float& r : radii) r = std::clamp(r, 0.0f, limit);
    Vector2 br = topLeft + size;
    // Corner centres clockwise from the top left as seen on screen.
    Vector2 centres[4] = {{topLeft.x + radii[0], topLeft.y + radii[0]},
                          {br.x - radii[1], topLeft.y + radii[1]},
                          {br.x - radii[2], br.y - radii[2]},
                          {topLeft.x + radii[3], br.y - radii[3]}};
    // Sine grows downwards here, so pi points left and 1.5 pi points up; each corner sweeps a
    // quarter turn clockwise and ends where the next straight side begins.
    float startAngles[4] = {Mathf::Pi, 1.5f * Mathf::Pi, 0, 0.5f * Mathf::Pi};
    Polygon p;
    for (int k = 0; k < 4; ++k) {
        float r = radii[static_cast<std::size_t>(k)];
        if (r <= 0) {
            p.push_back(centres[k]);
            continue;
        }
        int n = SegmentsFor(r * scale, 0.5f * Mathf::Pi);
        float out = r * ChordCompensation(0.5f * Mathf::Pi / static_cast<float>(n));
        for (int i = 0; i <= n; ++i) {
            float t = startAngles[k] + 0.5f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(n);
            // The corner's end points stay on the straight sides.
            float radius = (i == 0 || i == n) ? r : out;
            p.push_back({centres[k].x + radius * std::cos(t), centres[k].y + radius * std::sin(t)});
        }
    }
    return p;
}

// Returns an open run of points with both ends included, at least four of them. Subtracting the
// sine makes angles counter-clockwise on screen, and an end below the start runs clockwise. The
// end points are pushed out by the compensation too.
Polygon Arc(Vector2 center, float radius, float startDegrees, float endDegrees, float scale) {
    float a0 = startDegrees * Mathf::Deg2Rad, a1 = endDegrees * Mathf::Deg2Rad;
    int n = SegmentsFor(radius * scale, a1 - a0);
    float r = radius * ChordCompensation(std::fabs(a1 - a0) / static_cast<float>(n));
    Polygon p;
    for (int i = 0; i <= n; ++i) {
        float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({center.x + r * std::cos(t), center.y - r * std::sin(t)});
    }
    return p;
}

// A uniform Catmull-Rom curve, which passes through the given points. Fewer than three points come
// back unchanged.
Polygon Smooth(std::span<const Vector2> points, bool closed, float scale) {
    std::size_t n = points.size();
    if (n < 3) return Polygon(points.begin(), points.end());
    // Neighbours beyond the ends wrap round on a closed curve and repeat the end point on an open
    // one. The second modulo is needed because -1 % count is negative in C++.
    auto at = [&](long i) {
        long count = static_cast<long>(n);
        if (closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
        return points[static_cast<std::size_t>(std::clamp(i, 0L, count - 1))];
    };
    Polygon out;
    long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        Vector2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        float length = Vector2::Distance(p1, p2) * scale;
        // One step for about three scaled pixels of chord, so a 30 pixel segment gets 10.
        int steps = std::clamp(static_cast<int>(length / 3.0f), 4, 64);
        // Stops short of t = 1, because the next segment starts with that same point; an open
        // curve needs its last point added afterwards.
        for (int s = 0; s < steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            float t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                           (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                          0.5f);
        }
    }
    if (!closed) out.push_back(points[n - 1]);
    return out;
}

std::vector<Polygon> Stroke(std::span<const Vector2> input, float width, LineCap cap, LineJoin join,
                            bool closed) {
    std::vector<Polygon> pieces;
    // Drop repeated points: they have no direction.
    Polygon points;
    for (const Vector2& p : input) {
        if (points.empty() || Vector2::Distance(points.back(), p) > 1e-4f) points.push_back(p);
    }
    // A closed path may repeat its first point at the end; keeping it would add a closing segment
    // without a direction.
    if (closed && points.size() > 2 && Vector2::Distance(points.front(), points.back()) <= 1e-4f)
        points.pop_back();
    float half = width * 0.5f;
    if (half <= 0 || points.empty()) return pieces;
    // A lone point has no direction, so only round and square caps leave a mark, the square one
    // aligned to the axes.
    if (points.size() == 1) {
        if (cap == LineCap::Round) pieces.push_back(Ellipse(points[0], {half, half}));
        if (cap == LineCap::Square) {
            Vector2 c = points[0];
            pieces.push_back(Quad(c + Vector2{-half, -half}, c + Vector2{half, -half},
                                  c + Vector2{half, half}, c + Vector2{-half, half}));
        }
        return pieces;
    }
    std::size_t n = points.size();
    std::size_t segmentCount = closed ? n : n - 1;
    for (std::size_t i = 0; i < segmentCount; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % n];
        Vector2 dir = (b - a).Normalized();
        // With a single segment both tests hold, and it grows by half the width at each end.
        if (!closed && cap == LineCap::Square) {
            if (i == 0) a -= dir * half;
            if (i == segmentCount - 1) b += dir * half;
        }
        Vector2 normal = Perpendicular(dir) * half;
        pieces.push_back(Quad(a + normal, b + normal, b - normal, a - normal));
    }
    if (!closed && cap == LineCap::Round) {
        pieces.push_back(Ellipse(points.front(), {half, half}));
        pieces.push_back(Ellipse(points.back(), {half, half}));
    }
    // Open paths have no join at their two end points; closed ones have one at every point.
    std::size_t firstJoin = closed ? 0 : 1;
    std::size_t lastJoin = closed ? n : n - 1;
    for (std::size_t i = firstJoin; i < lastJoin; ++i) {
        Vector2 prev = points[(i + n - 1) % n], at = points[i], next = points[(i + 1) % n];
        Vector2 d0 = (at - prev).Normalized(), d1 = (next - at).Normalized();
        float cross = d0.x * d1.y - d0.y * d1.x;
        float dot = Vector2::Dot(d0, d1);
        // The dot test lets a full reversal through, since its cross product is near zero too but
        // it still needs a join.
        if (std::fabs(cross) < 1e-5f && dot > 0) continue; // straight on: the segments already meet
        // The gap opens on the outer side of the turn.
        float side = cross > 0 ? -1.0f : 1.0f;
        Vector2 n0 = Perpendicular(d0) * (half * side);
        Vector2 n1 = Perpendicular(d1) * (half * side);
        float turn = std::acos(std::clamp(dot, -1.0f, 1.0f));
        // Gentler round joins, up to 0.2 radians, fall through to the bevel below, which saves a
        // full circle on finely divided curves.
        if (join == LineJoin::Round && turn > 0.2f) {
            pieces.push_back(Ellipse(at, {half, half}));
            continue;
        }
        // The tip lies half / cos(turn / 2) from the point, 1.41 half widths for a right angle. It
        // runs away as the path doubles back, so turns of 2.5 radians or more get a bevel.
        if (join == LineJoin::Miter && turn < 2.5f) {
            Vector2 bisector = (n0 + n1).Normalized();
            float cosHalf = std::cos(turn * 0.5f);
            float miterLength = half / std::max(cosHalf, 1e-3f);
            if (miterLength <= half * 4.0f) {
                Polygon p{at, at + n0, at + bisector * miterLength, at + n1};
                Orient(p);
                pieces.push_back(std::move(p));
                continue;
            }
        }
        Polygon bevel{at, at + n0, at + n1};
        Orient(bevel);
        pieces.push_back(std::move(bevel));
    }
    return pieces;
}

// Shoelace sum, with the last point joined to the first. The square (0, 0), (1, 0), (1, 1), (0, 1)
// gives +1, and the reverse order gives -1.
float SignedArea(const Polygon& polygon) {
    float area = 0;
    std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// A mirroring map reverses the winding, so pieces of one shape must all go through the same map to
// keep merging.
void Transform(Polygon& polygon, const PixelAffine& map) {
    for (Vector2& p : polygon) p = map.Apply(p);
}

// Without any points min stays above max, which callers can test for.
void Bounds(std::span<const Polygon> polygons, Vector2& min, Vector2& max) {
    float big = std::numeric_limits<float>::max();
    min = {big, big};
    max = {-big, -big};
    for (const Polygon& polygon : polygons) {
        for (const Vector2& p : polygon) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
}

} // namespace ShapeGeometry
} // namespace platform
