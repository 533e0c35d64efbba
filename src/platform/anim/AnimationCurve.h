#pragma once

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class CurveInterpolation {
    Linear, // straight line between neighbouring keys
    Step,   // holds each key's value until the next key
};

// One animated number over clip time. Keys are kept sorted by time; outside the keyed range the curve
// holds its first or last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Linear);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys; }
    CurveInterpolation Interpolation() const { return interpolation; }
    bool Empty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

private:
    std::vector<Keyframe> keys;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
};

} // namespace platform
