#pragma once

#include <algorithm>
#include <cmath>

namespace platform::Mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Rounds halves to the even neighbour, as the draw-order rule needs.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// Always positive remainder, for angles.
inline float Repeat(float t, float length) {
    return t - std::floor(t / length) * length;
}

// Critically damped spring towards a target (the classic game-programming smoothing step), moving at most
// maxSpeed (infinity: no limit). A step that would carry the value past the target stops on it, and the
// motion stops with it (velocity 0).
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

} // namespace platform::Mathf
