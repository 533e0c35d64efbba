#include "platform/physics/ConvexParts.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Box2D welds corners closer than half its linear slop (2.5 mm); weld a little more eagerly so it never
// has to, and its hull always keeps the corners we hand it.
constexpr float weldDistance = 0.003f;
constexpr float minArea = 1e-6f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    return area * 0.5f;
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void Emit(const Vector2* corners, int count, std::vector<ShapePart>& out) {
    std::vector<Vector2> piece(corners, corners + count);
    if (std::fabs(SignedArea(piece)) <= minArea) return;
    ShapePart part;
    part.kind = ShapePart::Kind::Polygon;
    part.count = count;
    for (int i = 0; i < count; ++i) part.points[static_cast<size_t>(i)] = corners[i];
    out.push_back(part);
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple outline. Self-crossing outlines still end: when no ear is
// left the sharpest convex corner is cut anyway.
void Triangulate(std::vector<Vector2> poly, std::vector<ShapePart>& out) {
    while (poly.size() > 3) {
        size_t n = poly.size();
        size_t ear = n;
        float bestCross = 0;
        size_t fallback = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            float turn = Cross(b - a, c - b);
            if (turn <= 0) continue;
            if (turn > bestCross) {
                bestCross = turn;
                fallback = i;
            }
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InsideTriangle(poly[j], a, b, c)) empty = false;
            }
            if (empty) ear = i;
        }
        if (ear == n) ear = fallback;
        if (ear == n) return; // nothing convex left: the rest has no area
        Vector2 tri[3] = {poly[(ear + n - 1) % n], poly[ear], poly[(ear + 1) % n]};
        Emit(tri, 3, out);
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (poly.size() == 3) Emit(poly.data(), 3, out);
}

} // namespace

void AppendPolygonParts(const std::vector<Vector2>& outline, std::vector<ShapePart>& out) {
    std::vector<Vector2> poly;
    poly.reserve(outline.size());
    for (Vector2 p : outline) {
        if (!IsFinite(p)) return;
        if (poly.empty() || (p - poly.back()).SqrMagnitude() > weldDistance * weldDistance) poly.push_back(p);
    }
    while (poly.size() > 1 && (poly.front() - poly.back()).SqrMagnitude() <= weldDistance * weldDistance)
        poly.pop_back();
    if (poly.size() < 3) return;

    float area = SignedArea(poly);
    if (std::fabs(area) <= minArea) return;
    if (area < 0) std::reverse(poly.begin(), poly.end());

    // Straight-through corners add nothing and would make a convex outline look concave to the test below.
    for (size_t i = 0; i < poly.size() && poly.size() > 3;) {
        size_t n = poly.size();
        Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
        float scale = (b - a).Magnitude() * (c - b).Magnitude();
        if (std::fabs(Cross(b - a, c - b)) <= 1e-6f * scale && Vector2::Dot(b - a, c - b) > 0)
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }

    bool convex = true;
    for (size_t i = 0, n = poly.size(); i < n && convex; ++i)
        convex = Cross(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]) > 0;
    if (!convex) {
        Triangulate(std::move(poly), out);
        return;
    }
    // A convex outline with many corners becomes a fan of pieces sharing the first corner.
    int n = static_cast<int>(poly.size());
    for (int start = 1; start < n - 1; start += ShapePart::maxPoints - 2) {
        Vector2 corners[ShapePart::maxPoints];
        int count = 0;
        corners[count++] = poly[0];
        for (int i = start; i < n && count < ShapePart::maxPoints; ++i)
            corners[count++] = poly[static_cast<size_t>(i)];
        Emit(corners, count, out);
    }
}

void AppendEdgePart(Vector2 a, Vector2 b, std::vector<ShapePart>& out) {
    if (!IsFinite(a) || !IsFinite(b) || (b - a).SqrMagnitude() <= weldDistance * weldDistance) return;
    ShapePart part;
    part.kind = ShapePart::Kind::Edge;
    part.count = 2;
    part.points[0] = a;
    part.points[1] = b;
    out.push_back(part);
}

void AppendCirclePart(Vector2 center, float radius, std::vector<ShapePart>& out) {
    if (!IsFinite(center) || !std::isfinite(radius) || radius <= 1e-5f) return;
    ShapePart part;
    part.kind = ShapePart::Kind::Circle;
    part.count = 1;
    part.radius = radius;
    part.points[0] = center;
    out.push_back(part);
}

} // namespace platform
