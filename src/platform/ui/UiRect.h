#pragma once

#include "platform/core/Vector.h"

namespace platform {

// A rectangle in canvas units: x grows to the right, y upwards, the origin at the canvas's bottom-left
// corner (the same way round as the game world, so anchors read naturally: (0, 0) is bottom-left).
struct UiRect {
    Vector2 min;
    Vector2 max;

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vector2 Size() const { return max - min; }
    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    constexpr Vector2 PointAt(Vector2 fraction) const {
        return {min.x + Width() * fraction.x, min.y + Height() * fraction.y};
    }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

} // namespace platform
