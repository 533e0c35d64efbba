#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

#include <array>
#include <vector>

namespace platform {

struct GradientStop {
    float offset = 0; // 0..1 along the gradient
    Color color;
};

// How a shape is coloured: one colour, or a linear gradient across the shape's bounds.
struct Paint {
    bool gradient = false;
    Color color;
    std::vector<GradientStop> stops; // sorted by offset, at least two when gradient
    float angle = 90;                // degrees, counter-clockwise as seen; 0 runs left to right, 90 upwards

    static Paint Solid(Color c) {
        Paint p;
        p.color = c;
        return p;
    }
    static Paint Linear(std::vector<GradientStop> stops, float angle);
};

// Evaluates a paint per pixel once its shape's bounds are known.
class PaintSampler {
public:
    // Bounds in pixels, y down.
    PaintSampler(const Paint& paint, Vector2 boundsMin, Vector2 boundsMax);

    bool IsSolid() const { return solid; }
    const Color& SolidColor() const { return table[0]; }
    const Color& At(float x, float y) const;

private:
    static constexpr int TableSize = 256;

    bool solid = true;
    Vector2 start;
    Vector2 step; // dot(p - start, step) gives the table position
    std::array<Color, TableSize> table{};
};

} // namespace platform
