/*
 * Feeds a slider and a percent label from a running scene load, one update a frame, and ends when
 * the load does.
 */
#include "ui/LoadingProgress.h"

#include "platform/core/Mathf.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace LoadingProgress {

float Fraction(float loadProgress) {
    // A progress of 0.45 gives 0.5, and values above 0.9 stay at 1.
    return platform::Mathf::Clamp01(loadProgress / 0.9f);
}

std::string PercentText(float fraction) {
    return std::to_string(static_cast<int>(std::floor(fraction)) * 100) + "%";
}

platform::Routine Follow(std::shared_ptr<platform::AsyncOperation> operation,
                         platform::Ref<platform::Slider> slider, platform::Ref<platform::Text> progressText) {
    // A null operation ends the routine at once. The shared pointer is held by value, so the
    // operation stays alive between frames.
    while (operation && !operation->isDone) {
        const float fraction = Fraction(operation->progress);
        if (auto* bar = slider.Get()) bar->SetValue(fraction);
        if (auto* label = progressText.Get()) label->text = PercentText(fraction);
        co_await platform::NextFrame();
    }
}

} // namespace LoadingProgress
