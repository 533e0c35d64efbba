/*
 * Turns each frame's pointer states into down, drag, up and click calls on UI handlers. Route
 * looks up or creates a press per pointer id; the handler is chosen once, at Down, and kept for
 * the whole press. Ended presses stay in the list until the next Route, so OverUi still answers
 * for a finger that has just lifted.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

namespace platform {
namespace {

PointerEvent EventOf(std::int64_t id, Vector2 position, Vector2 pressPosition, Vector2 last) {
    return {id, position, pressPosition, position - last};
}

} // namespace

// Climbs from the widget, so a press on a label inside a button reaches the button. The canvas
// object's own components are still tried before the climb stops.
Component* PointerRouter::HandlerFor(const Graphic* widget) {
    if (!widget) return nullptr;
    for (const Transform* t = widget->transform(); t; t = t->parent()) {
        GameObject* object = t->gameObject();
        for (auto& c : object->Components())
            if (c->enabled() && !c->destroyPending() && CastComponent<IPointerHandler>(c.get()))
                return c.get();
        // A press never leaves the canvas it landed on.
        if (object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The result points into the vector, so it holds only until presses are added or removed.
PointerRouter::Press* PointerRouter::Find(std::int64_t id) {
    auto it = std::find_if(presses.begin(), presses.end(), [id](const Press& p) { return p.id == id; });
    return it == presses.end() ? nullptr : &*it;
}

const PointerRouter::Press* PointerRouter::Find(std::int64_t id) const {
    return const_cast<PointerRouter*>(this)->Find(id);
}

IPointerHandler* PointerRouter::Live(const Press& press) {
    Component* c = press.handler.Get();
    // A handler that was hidden or disabled mid-press has already let go in its own OnDisable.
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return CastComponent<IPointerHandler>(c);
}

// A null layout means the press was cut short: the handler gets OnPointerUp but no click.
void PointerRouter::End(Press& press, Vector2 position, const UiLayout* layout) {
    // Set before the handler runs, so PressedHandler already returns null inside OnPointerUp.
    press.ended = true;
    IPointerHandler* handler = Live(press);
    if (!handler) return;
    // Built before lastPosition moves on, or the delta would be zero.
    PointerEvent event = EventOf(press.id, position, press.pressPosition, press.lastPosition);
    press.lastPosition = position;
    handler->OnPointerUp(event);
    // Lifted over the handler it went down on: a click.
    if (layout && Live(press) == handler && HandlerFor(layout->Raycast(position)) == press.handler.Get())
        handler->OnPointerClick(event);
}

void PointerRouter::Route(std::span<const Pointer> pointers, float pixelScale, const UiLayout& layout) {
    std::erase_if(presses, [](const Press& p) { return p.ended; });

    // Handlers may add or remove presses' targets; each press is looked up again after every call.
    for (const Pointer& pointer : pointers) {
        Vector2 position = pointer.position * pixelScale;
        Press* press = Find(pointer.id);
        switch (pointer.phase) {
        case PointerPhase::Down: {
            if (press) End(*press, press->lastPosition, nullptr);
            // Find returns the first match, so an old press with this id would hide the new one.
            std::erase_if(presses, [&](const Press& p) { return p.id == pointer.id; });
            Graphic* hit = layout.Raycast(position);
            // Recorded even when nothing was hit: a finger that lands beside a button and slides
            // onto it must not press it.
            Press fresh;
            fresh.id = pointer.id;
            fresh.overUi = hit != nullptr;
            fresh.handler.Reset(HandlerFor(hit));
            fresh.pressPosition = fresh.lastPosition = position;
            // Stored before OnPointerDown so that OverUi and PressedHandler already know the
            // press; the call itself works from the local copy, whatever happens to the list.
            presses.push_back(fresh);
            if (IPointerHandler* handler = Live(fresh))
                handler->OnPointerDown(EventOf(fresh.id, position, position, position));
            break;
        }
        case PointerPhase::Held:
            // A press from before the UI was there is not the UI's.
            if (!press || press->ended || position == press->lastPosition) break;
            if (IPointerHandler* handler = Live(*press)) {
                PointerEvent event = EventOf(press->id, position, press->pressPosition, press->lastPosition);
                // Updated before the call, since the handler may change the list that press points
                // into.
                press->lastPosition = position;
                handler->OnDrag(event);
            } else {
                // Keeps the delta to one step if the handler is enabled again mid-press.
                press->lastPosition = position;
            }
            break;
        case PointerPhase::Up:
            if (!press || press->ended) break;
            // The last movement goes out as a drag first, so a slider reaches the lift position
            // before its OnPointerUp.
            if (position != press->lastPosition) {
                if (IPointerHandler* handler = Live(*press)) {
                    PointerEvent event =
                        EventOf(press->id, position, press->pressPosition, press->lastPosition);
                    press->lastPosition = position;
                    handler->OnDrag(event);
                }
                press = Find(pointer.id);
                if (!press) break;
            }
            End(*press, position, &layout);
            break;
        }
    }

    // Pointers gone without lifting (a replay took over, the device was reset): the press ends, no click.
    for (Press& press : presses) {
        if (press.ended) continue;
        bool present =
            std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == press.id; });
        if (!present) End(press, press.lastPosition, nullptr);
    }
}

// Ends held presses without a click and empties the list, so OverUi turns false at once.
void PointerRouter::CancelAll() {
    for (Press& press : presses)
        if (!press.ended) End(press, press.lastPosition, nullptr);
    presses.clear();
}

// Fixed at Down: true over any widget hit, even one without a handler, and unchanged by later
// movement.
bool PointerRouter::OverUi(std::int64_t pointerId) const {
    const Press* press = Find(pointerId);
    return press && press->overUi;
}

// Unlike Live, this does not check that the handler is still enabled.
Component* PointerRouter::PressedHandler(std::int64_t pointerId) const {
    const Press* press = Find(pointerId);
    return press && !press->ended ? press->handler.Get() : nullptr;
}

} // namespace platform
