#pragma once

#include "platform/tween/Ease.h"

#include <optional>
#include <span>
#include <string_view>

namespace platform::Easing {

// Eased progress for t in 0..1 (t outside is clamped). Both ends are exact: 0 and 1, or 0 and 0 for the
// curves that return to the start, so a finished tween lands precisely on its end value.
float Evaluate(Ease ease, float t);

// True for Shake and Punch, whose tweens end where they began.
bool ReturnsToStart(Ease ease);

// Every curve in declaration order.
std::span<const Ease> All();

// The enumerator's own name ("OutQuad"), as template data spells it.
std::string_view Name(Ease ease);
std::optional<Ease> FromName(std::string_view name);

} // namespace platform::Easing
