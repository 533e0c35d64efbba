#pragma once

#include "platform/app/LaunchOptions.h"

#include <memory>

namespace platform {

class Engine;
class AudioSystem;
class TweenSystem;
class PhysicsSystem;

// The subsystems that join the engine's frame: input at the start, physics in the fixed steps, tweens
// after Update, audio after LateUpdate. Created after the engine and gone before it.
class EngineServices {
public:
    EngineServices(Engine& engine, const LaunchOptions& options);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    AudioSystem& Audio() { return *audio; }

private:
    class FrameInput;
    class FrameAudio;

    Engine& engine;
    std::unique_ptr<FrameInput> input;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<FrameAudio> audioFrame;
};

// Finds resources/ and loads what every run needs before the first scene: settings, sounds, animations.
bool LoadResources(const LaunchOptions& options);

} // namespace platform
