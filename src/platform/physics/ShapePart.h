#pragma once

#include "platform/core/Vector.h"

#include <array>

namespace platform {

// One convex piece of a collider's outline, already placed in the space it was built for.
// Circles use points[0] and radius, edges points[0..1], polygons points[0..count) (at most 8, convex).
struct ShapePart {
    enum class Kind { Circle, Polygon, Edge };
    static constexpr int maxPoints = 8;

    Kind kind = Kind::Polygon;
    int count = 0;
    float radius = 0;
    std::array<Vector2, maxPoints> points{};
};

} // namespace platform
