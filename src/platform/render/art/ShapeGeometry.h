#pragma once

#include "platform/render/art/CoverageRasterizer.h"

#include <array>
#include <span>
#include <vector>

namespace platform {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// 2x3 affine map in pixel space (y down).
struct PixelAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx, y' = b x + d y + ty

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Scale about origin, then rotate (degrees, counter-clockwise as seen), then move by offset.
    static PixelAffine Make(Vector2 origin, Vector2 scale, float rotateDegrees, Vector2 offset);
    static PixelAffine Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    PixelAffine Then(const PixelAffine& next) const; // next applied after this
    float MeanScale() const;                         // for line widths under the map
};

// Flattening of curves into polygons; tolerance is the largest distance in pixels between the
// true curve and its polygon.
namespace ShapeGeometry {

inline constexpr float Tolerance = 0.1f;

Polygon Ellipse(Vector2 center, Vector2 radii, float scale = 1);
// Corner radii in the order top-left, top-right, bottom-right, bottom-left; clamped to fit.
Polygon RoundedRect(Vector2 topLeft, Vector2 size, std::array<float, 4> radii, float scale = 1);
// Points along an arc; angles in degrees counter-clockwise as seen, 0 pointing right.
Polygon Arc(Vector2 center, float radius, float startDegrees, float endDegrees, float scale = 1);
// A Catmull-Rom curve through the points.
Polygon Smooth(std::span<const Vector2> points, bool closed, float scale = 1);

// The outline of a thick line as overlapping pieces, all wound the same way so that the non-zero rule
// merges them.
std::vector<Polygon> Stroke(std::span<const Vector2> points, float width, LineCap cap, LineJoin join,
                            bool closed);

float SignedArea(const Polygon& polygon);
void Transform(Polygon& polygon, const PixelAffine& map);
void Bounds(std::span<const Polygon> polygons, Vector2& min, Vector2& max);

} // namespace ShapeGeometry
} // namespace platform
