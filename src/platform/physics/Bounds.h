#pragma once

#include "platform/core/Vector.h"

namespace platform {

// An axis-aligned box in world space.
struct Bounds {
    Vector2 center;
    Vector2 size;

    Vector2 extents() const { return size * 0.5f; }
    Vector2 min() const { return center - extents(); }
    Vector2 max() const { return center + extents(); }
    bool Contains(Vector2 point) const {
        Vector2 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }
    // Grows the size by `amount` on each axis (half of it on every side); negative shrinks.
    void Expand(float amount) { size += Vector2{amount, amount}; }

    static Bounds FromMinMax(Vector2 lo, Vector2 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

} // namespace platform
