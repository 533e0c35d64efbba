/*
 * Maps SDL events to the engine's own input events, at most one for each SDL event. Translate
 * picks the case by event type and uses the lookup functions above it to turn SDL codes into
 * engine codes; a code without a counterpart gives no event. Two kinds of event also change the
 * translator itself: window size events update the scale for touch positions, and controller
 * events open or close pads. Open pads are kept in a map by joystick instance id, the same id that
 * button and axis events carry.
 */
#include "platform/input/SdlInputTranslator.h"

#include <algorithm>

namespace platform {
namespace {

// Scancodes name the physical place of a key, not the character printed on it, so bindings keep
// their position on other keyboard layouts.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    // Works by offset, so Key::A to Key::Z must stay consecutive and in order: SDL_SCANCODE_C lies
    // 2 after A and becomes Key::A + 2. The digit and function key ranges below need the same of
    // their enumerators.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    // SDL places 0 after 9, outside the range from 1 to 9 handled above, so it needs a case of its
    // own.
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::RightBracket;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Apostrophe;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_GRAVE:
        return Key::Backquote;
    // Of the keypad only Enter, plus and minus are mapped, each to a key apart from its main-block
    // twin. Keypad digits fall through to the default and give no event.
    case SDL_SCANCODE_KP_ENTER:
        return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
        return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return Key::KeypadMinus;
    default:
        return std::nullopt;
    }
}

std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_X1:
        return MouseButton::X1;
    case SDL_BUTTON_X2:
        return MouseButton::X2;
    // Mice can report further buttons; those are dropped rather than folded into a known one.
    default:
        return std::nullopt;
    }
}

std::optional<ControllerButton> ControllerButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return ControllerButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return ControllerButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return ControllerButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return ControllerButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// Scales the raw value, then fixes sign and range for each axis. Raw -32768 divides to slightly
// below -1 and is clamped to -1. A stick pulled fully down reports 32767, scales to 1 and is
// flipped to -1. No dead zone is applied, so small drift near the centre passes through.
std::optional<InputEvent> ControllerAxisFromSdl(const SDL_ControllerAxisEvent& event) {
    // SDL's sticks grow downwards and span -32768..32767; ours grow upwards and span -1..1.
    float value = std::clamp(event.value / 32767.0f, -1.0f, 1.0f);
    // Left unset here because each case that reaches the return assigns it, and the default leaves
    // the function.
    ControllerAxis axis;
    switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        axis = ControllerAxis::LeftX;
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        axis = ControllerAxis::LeftY;
        value = -value;
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        axis = ControllerAxis::RightX;
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        axis = ControllerAxis::RightY;
        value = -value;
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        axis = ControllerAxis::LeftTrigger;
        // Triggers rest at 0 and have no negative half, so a value below zero is cut to 0 and the
        // range becomes 0..1.
        value = std::max(0.0f, value);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        axis = ControllerAxis::RightTrigger;
        value = std::max(0.0f, value);
        break;
    default:
        return std::nullopt;
    }
    return InputEvent::ControllerAxisMoved(event.which, axis, value);
}

} // namespace

// Closes the pads still held. This calls into SDL, so the translator must be destroyed before
// SDL's game-controller subsystem is shut down.
SdlInputTranslator::~SdlInputTranslator() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
}

void SdlInputTranslator::SetWindowSize(int width, int height) {
    // A size of zero or less counts as 1, so touch positions are never scaled by a zero or
    // negative factor.
    windowWidth = static_cast<float>(std::max(1, width));
    windowHeight = static_cast<float>(std::max(1, height));
}

// An empty result means there is nothing to queue, either because the event was ignored or because
// it only changed the translator's own state.
std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) return std::nullopt; // held keys are state, not new presses
        auto key = KeyFromScancode(event.key.keysym.scancode);
        if (!key) return std::nullopt;
        return event.type == SDL_KEYDOWN ? InputEvent::KeyPressed(*key) : InputEvent::KeyReleased(*key);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL mirrors touches as mouse events; the fingers already report them.
        if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        auto button = MouseButtonFromSdl(event.button.button);
        if (!button) return std::nullopt;
        Vector2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MousePressed(*button, at)
                                                 : InputEvent::MouseReleased(*button, at);
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return InputEvent::MouseMoved(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // And the other way round, when the mouse-as-touch hint is on.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
        // SDL gives finger positions as fractions of the window: x 0.5 in a window 1280 wide
        // becomes 640. Until a size has been set both factors are 1 and the fractions pass through
        // unchanged.
        Vector2 at{event.tfinger.x * windowWidth, event.tfinger.y * windowHeight};
        auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) return InputEvent::FingerPressed(id, at);
        if (event.type == SDL_FINGERUP) return InputEvent::FingerReleased(id, at);
        // Only SDL_FINGERMOTION is left here, as the other two types have returned above.
        return InputEvent::FingerMoved(id, at);
    }
    case SDL_CONTROLLERDEVICEADDED:
        // The same field means two things: for an added pad which is a device index, for a removed
        // one the joystick instance id. The two must not be swapped or compared.
        return ControllerAdded(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED:
        return ControllerRemoved(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto button = ControllerButtonFromSdl(event.cbutton.button);
        if (!button) return std::nullopt;
        return event.type == SDL_CONTROLLERBUTTONDOWN
                   ? InputEvent::ControllerPressed(event.cbutton.which, *button)
                   : InputEvent::ControllerReleased(event.cbutton.which, *button);
    }
    case SDL_CONTROLLERAXISMOTION:
        return ControllerAxisFromSdl(event.caxis);
    case SDL_WINDOWEVENT:
        return TranslateWindow(event.window);
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> SdlInputTranslator::TranslateWindow(const SDL_WindowEvent& event) {
    // SDL can send both events for one resize. Both carry the new width and height, so setting the
    // size twice does no harm.
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED)
        SetWindowSize(event.data1, event.data2);
    // Window events give the game no input, so the result is empty even when the size has changed.
    return std::nullopt;
}

std::optional<InputEvent> SdlInputTranslator::ControllerAdded(int deviceIndex) {
    // Opening is what makes SDL send this pad's button and axis events. If it fails, no connection
    // is reported.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return std::nullopt;
    // The device index can shift as pads come and go, while the instance id stays with the pad
    // until it is unplugged, so the id serves as the key.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL announces pads that are present at start-up too; one we already hold is no news.
    if (id < 0 || controllers.count(id)) {
        // SDL counts opens of the same pad, so this undoes only the open above and the handle in
        // the map stays valid. A negative id means SDL could not tell the instance.
        SDL_GameControllerClose(controller);
        return std::nullopt;
    }
    // From here the map owns the handle, until ControllerRemoved or the destructor closes it.
    controllers[id] = controller;
    return InputEvent::ControllerConnected(id);
}

std::optional<InputEvent> SdlInputTranslator::ControllerRemoved(int instanceId) {
    auto it = controllers.find(instanceId);
    // A pad that was never opened here gave no connected event, so it gives no disconnected one
    // either.
    if (it == controllers.end()) return std::nullopt;
    // Close before erasing, since the handle is read through the iterator that erase invalidates.
    SDL_GameControllerClose(it->second);
    controllers.erase(it);
    return InputEvent::ControllerDisconnected(instanceId);
}

} // namespace platform
