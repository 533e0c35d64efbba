#pragma once

namespace platform {

// Shape of a tween's progress. Every curve runs from 0 at the start to 1 at the end, except Shake and
// Punch: those are offsets that leave the start value and come back to it (0 at both ends).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    Shake,
    Punch,
};

inline constexpr int EaseCount = static_cast<int>(Ease::Punch) + 1;

} // namespace platform
