#pragma once

#include "platform/core/Vector.h"

#include <cstdint>

namespace platform {

enum class PointerPhase : std::uint8_t {
    Down, // touched (or left mouse button pressed) this frame
    Held, // still touching
    Up,   // lifted this frame; gone next frame
};

// The mouse counts as a pointer while its left button is pressed, next to any touching fingers.
inline constexpr std::int64_t MousePointerId = -1;

struct Pointer {
    std::int64_t id = 0;
    Vector2 position; // window pixels from the top-left corner
    PointerPhase phase = PointerPhase::Down;

    bool operator==(const Pointer&) const = default;
};

} // namespace platform
