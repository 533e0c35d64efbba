#pragma once

#include "platform/app/LaunchOptions.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class Engine;
class AudioSystem;
class TweenSystem;
class PhysicsSystem;
class RenderDevice;
class RenderSystem;
class SdlRenderDevice;
class SdlInputTranslator;
class SpriteLibrary;
class UiSystem;

// The subsystems that join the engine's frame: input at the start, physics in the fixed steps, tweens
// after Update, audio after LateUpdate, then drawing into the window (or into memory when headless). Created
// after the engine and gone before it.
class EngineServices {
public:
    EngineServices(Engine& engine, const LaunchOptions& options);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    AudioSystem& Audio() { return *audio; }
    RenderDevice& Device() { return *device; }
    RenderSystem& Render() { return *render; }
    SpriteLibrary& Sprites() { return *sprites; }
    bool HasWindow() const { return window != nullptr; }

    // Reads the window's events (quit, minimise, focus, resize) and hands input events to the input
    // layer; false once the window was closed.
    bool PumpWindow();
    void ToggleFullscreen();
    // Saves the frame being drawn as a PNG after this frame's render.
    void SaveScreenshotAfterFrame(const std::string& path);

private:
    class FrameInput;
    class FrameAudio;

    Engine& engine;
    std::unique_ptr<FrameInput> input;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<FrameAudio> audioFrame;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<RenderDevice> device;
    SdlRenderDevice* window = nullptr;
    std::unique_ptr<SdlInputTranslator> translator;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiSystem> ui;
    // Lets the scene-change listener, which the engine keeps, know these services are gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Finds resources/ and loads what every run needs before the first scene: settings, sounds, animations.
bool LoadResources(const LaunchOptions& options);
// Starts reading the sprite files (from `root`, else from the resources folder the game would find) on
// threads of their own, for the services to take over: the reading goes on beside whatever comes before
// the pictures' first use (the data folder, the sounds, the window). LoadResources starts it when no
// call did.
void StartReadingSprites(const LaunchOptions& options, std::filesystem::path root = {});

} // namespace platform
