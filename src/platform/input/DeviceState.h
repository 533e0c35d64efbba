#pragma once

#include "platform/core/Vector.h"
#include "platform/input/InputCodes.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Pointer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// What keyboard, mouse, touch screen and game controllers are doing, built from InputEvents. Edges
// (pressed / released this frame) last from one BeginFrame to the next.
class DeviceState {
public:
    // Ends the previous frame: clears edges, drops lifted pointers and moves fresh ones to Held.
    void BeginFrame();
    void Apply(const InputEvent& event);
    // Everything released, no controllers, no pointers.
    void Reset();

    bool KeyHeld(Key key) const { return keys[Index(key)].held; }
    bool KeyDown(Key key) const { return keys[Index(key)].down; }
    bool KeyUp(Key key) const { return keys[Index(key)].up; }

    bool MouseButtonHeld(MouseButton button) const { return mouseButtons[Index(button)].held; }
    bool MouseButtonDown(MouseButton button) const { return mouseButtons[Index(button)].down; }
    bool MouseButtonUp(MouseButton button) const { return mouseButtons[Index(button)].up; }
    Vector2 MousePosition() const { return mousePosition; }

    // Touching fingers and the pressed mouse, in the order they touched.
    const std::vector<Pointer>& Pointers() const { return pointers; }

    // Any connected controller.
    bool ControllerButtonHeld(ControllerButton button) const;
    bool ControllerButtonDown(ControllerButton button) const { return controllerEdges[Index(button)].down; }
    bool ControllerButtonUp(ControllerButton button) const { return controllerEdges[Index(button)].up; }
    // The value furthest from rest among the connected controllers.
    float ControllerAxisValue(ControllerAxis axis) const;

    int ControllerCount() const { return static_cast<int>(controllers.size()); }
    bool ControllerAddedThisFrame() const { return controllerAdded; }
    bool ControllerRemovedThisFrame() const { return controllerRemoved; }
    // The controller that last gave deliberate input (a button, or a stick or trigger past half way);
    // -1 when none did. Losing it is the cue to pause the game.
    int PlayingController() const { return playingController; }
    // What the player last pressed, touched or pushed: the controls shown name that device's keys.
    InputDevice LastDevice() const { return lastDevice; }
    bool PlayingControllerRemovedThisFrame() const { return playingControllerRemoved; }

private:
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;

        // Both edges may light up in one frame, so a tap between two frames is not lost.
        bool Set(bool press) {
            if (press == held) return false;
            held = press;
            (press ? down : up) = true;
            return true;
        }
    };

    struct Controller {
        int id = 0;
        std::array<bool, ControllerButtonCount> held{};
        std::array<float, ControllerAxisCount> axes{};
    };

    template <typename Code> static std::size_t Index(Code code) { return static_cast<std::size_t>(code); }

    Controller& FindOrAddController(int id);
    void RemoveController(int id);
    void SetControllerButton(Controller& controller, ControllerButton button, bool press);
    void SetControllerAxis(Controller& controller, ControllerAxis axis, float value);

    void PointerDown(std::int64_t id, Vector2 at);
    void PointerMove(std::int64_t id, Vector2 to);
    void PointerUp(std::int64_t id, Vector2 at);
    Pointer* FindPointer(std::int64_t id);

    std::array<Switch, KeyCount> keys{};
    std::array<Switch, MouseButtonCount> mouseButtons{};
    Vector2 mousePosition;

    std::vector<Pointer> pointers;
    // Touched and lifted within one frame: shown as Down now and Up the next frame.
    std::vector<std::int64_t> liftPending;

    std::vector<Controller> controllers;
    std::array<Switch, ControllerButtonCount> controllerEdges{}; // held is unused: several pads may press
    bool controllerAdded = false;
    bool controllerRemoved = false;
    int playingController = -1;
    InputDevice lastDevice = InputDevice::Touch;
    bool playingControllerRemoved = false;
};

} // namespace platform
