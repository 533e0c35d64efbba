#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class CanvasGroup;
class SpriteRenderer;
} // namespace platform

// Smooth-step fades of a screen overlay's transparency or a sprite's alpha. They are routines that the
// caller runs on one of its own components:
//     StartCoroutine(MMFade::FadeCanvasGroup(group, 0.5f, 0));
// A target that disappears part-way ends the fade quietly.
class MMFade {
public:
    static platform::Routine FadeCanvasGroup(platform::Ref<platform::CanvasGroup> group, float duration,
                                             float targetAlpha);
    // Runs the alpha from the sprite's own towards color.a; the colour channels are color's from the
    // first step, and the last step sets exactly `color`.
    static platform::Routine FadeSpriteRenderer(platform::Ref<platform::SpriteRenderer> target,
                                                float duration, platform::Color color);

    // 3s² − 2s³ of s clamped to 0..1.
    static float SmoothStep(float s);
};
