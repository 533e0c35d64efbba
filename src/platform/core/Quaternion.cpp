/*
 * Builds rotations from axis-angle and Euler input, reads Euler angles back and blends two
 * rotations. EulerAngles undoes the exact y * x * z product that Euler composes, so the two must
 * change together. Slerp expects unit quaternions.
 */
#include "platform/core/Quaternion.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace platform {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // Dividing by the length lets the axis have any size: 180 degrees about (0, 2, 0) gives s =
    // 0.5, so y is 1 and w about 0. A near-zero axis has no direction and yields no rotation.
    float len = axis.Magnitude();
    if (len < 1e-6f) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float r = Mathf::Repeat(degrees, 360.0f);
    if (r >= 359.9995f) r = 0; // keep 360 - epsilon from reading as a full turn
    return r;
}
} // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of R = Ry * Rx * Rz.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = Mathf::Clamp(sinX, -1, 1);
    float ex, ey, ez;
    // Near x = 90 or -90 the y and z turns share one axis, so z becomes 0 and y takes both:
    // Euler(90, 50, 20) reads back as about (90, 30, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal inputs sin(theta) nears 0, so blend linearly and renormalize instead of
    // dividing by it.
    if (dot > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
    float theta = std::acos(dot);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

} // namespace platform
