/*
 * Advances a damped spring by one step in closed form; the caller keeps currentVelocity and passes
 * it back on the next step.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float goal = target;
    // Without a limit the goal stays the target itself, not current - change, which may differ in its
    // last bit.
    if (std::isfinite(maxSpeed)) {
        // With maxSpeed 10 and smoothTime 0.5, a gap of 20 is cut to 5, so the goal sits 5 from
        // current.
        const float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        goal = current - change;
    }
    const float carried = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * carried) * e;
    float result = goal + (change + carried) * e;
    // Tests the real target, not the shortened goal; when current already equals target neither
    // side matches, so leftover velocity can still carry it off.
    if ((target > current && result > target) || (target < current && result < target)) {
        result = target;
        currentVelocity = 0;
    }
    return result;
}

} // namespace platform::Mathf
