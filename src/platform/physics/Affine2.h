#pragma once

#include "platform/core/Vector.h"

#include <cmath>

namespace platform {

// A 2D affine map: the images of the x and y axes and of the origin. Carries rotation, scale and
// mirroring of a transform as seen in the plane of the scene.
struct Affine2 {
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};
    Vector2 origin;

    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    Vector2 ApplyDirection(Vector2 d) const { return axisX * d.x + axisY * d.y; }
    // The larger stretch of the two axes, by which circles grow.
    float MaxScale() const { return std::fmax(axisX.Magnitude(), axisY.Magnitude()); }
    bool IsFinite() const {
        return std::isfinite(axisX.x) && std::isfinite(axisX.y) && std::isfinite(axisY.x) &&
               std::isfinite(axisY.y) && std::isfinite(origin.x) && std::isfinite(origin.y);
    }
};

} // namespace platform
