#pragma once

#include "platform/core/Vector.h"

namespace platform {

// Rotation kept in three axes: the game mirrors characters by a half turn about the vertical axis and
// rotates sprites about the depth axis, so both have to compose correctly.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Degrees; applied about z first, then x, then y (the usual engine order for Euler angles).
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    Vector3 EulerAngles() const; // each component in [0, 360)
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Inline: every world position and rotation of a transform chain goes through these.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = q v q*, expanded.
        float tx = 2 * (y * v.z - z * v.y);
        float ty = 2 * (z * v.x - x * v.z);
        float tz = 2 * (x * v.y - y * v.x);
        return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
                v.z + w * tz + (x * ty - y * tx)};
    }
    bool operator==(const Quaternion&) const = default;

    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

} // namespace platform
