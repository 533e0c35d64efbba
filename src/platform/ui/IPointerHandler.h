#pragma once

#include "platform/core/Vector.h"

#include <cstdint>

namespace platform {

// One pointer (a finger, or the mouse with MousePointerId) as the UI sees it. Positions are drawable
// pixels from the top-left corner, the space widgets are laid out in on screen.
struct PointerEvent {
    std::int64_t pointerId = 0;
    Vector2 position;
    Vector2 pressPosition; // where this press went down
    Vector2 delta;         // movement since the pointer's previous event
};

// Implemented by components that take presses: buttons, sliders, on-screen sticks. A press goes to the
// nearest handler at or above the topmost widget under the pointer, and every later event of that
// press goes to the same handler, wherever the pointer moves, until it lifts.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    // Each frame the pointer has moved while pressed.
    virtual void OnDrag(const PointerEvent&) {}
    // The press ended: lifted, or cut short because the pointer went away.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After OnPointerUp, when the pointer lifted over this same handler.
    virtual void OnPointerClick(const PointerEvent&) {}
};

} // namespace platform
