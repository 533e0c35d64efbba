#pragma once

#include "platform/core/Object.h"
#include "platform/input/Pointer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Component;
class Graphic;
class IPointerHandler;
class UiLayout;

// Follows each pointer from the frame it goes down to the frame it lifts, independently of the others,
// so two fingers can hold two controls at once. A press belongs to the widget it started on.
class PointerRouter {
public:
    // pixelScale turns pointer positions (window units) into drawable pixels.
    void Route(std::span<const Pointer> pointers, float pixelScale, const UiLayout& layout);
    // Ends every press without clicks (the UI is going away).
    void CancelAll();

    // The press of this pointer started on a widget; stays true until the frame after it lifts.
    bool OverUi(std::int64_t pointerId) const;
    // The component that receives this pointer's events, or nullptr.
    Component* PressedHandler(std::int64_t pointerId) const;

    // The nearest enabled handler on the widget's object or above it.
    static Component* HandlerFor(const Graphic* widget);

private:
    struct Press {
        std::int64_t id = 0;
        Ref<Component> handler;
        bool overUi = false;
        bool ended = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

    Press* Find(std::int64_t id);
    const Press* Find(std::int64_t id) const;
    static IPointerHandler* Live(const Press& press);
    void End(Press& press, Vector2 position, const UiLayout* layout);

    std::vector<Press> presses;
};

} // namespace platform
