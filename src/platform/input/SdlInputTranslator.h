#pragma once

#include "platform/input/InputEvent.h"

#include <SDL.h>
#include <map>
#include <optional>

namespace platform {

// Turns SDL events into InputEvents; the main loop forwards every SDL event here and queues what comes
// back with Input::QueueEvent. It opens game controllers as they are plugged in (SDL's game-controller
// subsystem must be initialised) and closes them when they go.
class SdlInputTranslator {
public:
    SdlInputTranslator() = default;
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Touch positions come normalised; this size turns them into window pixels like the mouse's.
    // Window size events keep it up to date.
    void SetWindowSize(int width, int height);

    std::optional<InputEvent> Translate(const SDL_Event& event);

private:
    std::optional<InputEvent> TranslateWindow(const SDL_WindowEvent& event);
    std::optional<InputEvent> ControllerAdded(int deviceIndex);
    std::optional<InputEvent> ControllerRemoved(int instanceId);

    std::map<int, SDL_GameController*> controllers; // by joystick instance id
    float windowWidth = 1;
    float windowHeight = 1;
};

} // namespace platform
