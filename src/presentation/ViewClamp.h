#pragma once

// Clamps a camera coordinate between the bounds its limits leave for the view. Limits narrower than the
// view give a lower bound above the upper one; the lower bound is tested first, so a value below it gets
// the lower bound and any other value the upper one (never undefined, as std::clamp would be).
inline float ClampToView(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}
