#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>

namespace platform {
struct AsyncOperation;
class Slider;
class Text;
} // namespace platform

// The progress bar of a background scene load, shared by every screen that leaves for another scene.
namespace LoadingProgress {

// The load reports 0.9 once only activation is left, so 0.9 already reads as a full bar.
float Fraction(float loadProgress);
// The whole part of the fraction is taken before the scaling: "0%" until the bar is full, then "100%".
std::string PercentText(float fraction);

// Once a frame until the load is done: the bar follows the fraction and the label its percent text.
platform::Routine Follow(std::shared_ptr<platform::AsyncOperation> operation,
                         platform::Ref<platform::Slider> slider, platform::Ref<platform::Text> progressText);

} // namespace LoadingProgress
