/*
 * Fades a canvas group or a sprite to a wanted alpha, as coroutines that take one step a frame.
 * Progress t runs from 0 to 1, SmoothStep bends it, and the result blends the alpha found at the
 * start with the wanted one.
 */
#include "presentation/MMFade.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"

using platform::Time;

namespace {

// Progress made by one frame; a fade without duration is done at once.
float Step(float duration) {
    return duration > 0 ? Time::deltaTime / duration : 1.0f;
}

} // namespace

float MMFade::SmoothStep(float s) {
    s = platform::Mathf::Clamp01(s);
    // Slow at both ends and quickest in the middle: 0.25 gives about 0.16, 0.5 gives 0.5.
    return s * s * (3 - 2 * s);
}

platform::Routine MMFade::FadeCanvasGroup(platform::Ref<platform::CanvasGroup> group, float duration,
                                          float targetAlpha) {
    if (!group) co_return;
    const float a0 = group->alpha;
    float t = 0;
    while (t < 1) {
        // Tested again after each wait, as the group may have gone while the coroutine slept.
        if (!group) co_return;
        const float s = SmoothStep(t);
        group->alpha = s * targetAlpha + (1 - s) * a0;
        t += Step(duration);
        co_await platform::NextFrame();
    }
    if (!group) co_return;
    // The loop writes only for t below 1, so the exact end value has to be set here.
    group->alpha = targetAlpha;
}

platform::Routine MMFade::FadeSpriteRenderer(platform::Ref<platform::SpriteRenderer> target, float duration,
                                             platform::Color color) {
    if (!target) co_return;
    const float a0 = target->color.a;
    float t = 0;
    while (t < 1) {
        if (!target) co_return;
        const float s = SmoothStep(t);
        // Red, green and blue switch at once; only alpha is blended.
        target->color = {color.r, color.g, color.b, s * color.a + (1 - s) * a0};
        t += Step(duration);
        co_await platform::NextFrame();
    }
    if (!target) co_return;
    target->color = color;
}
