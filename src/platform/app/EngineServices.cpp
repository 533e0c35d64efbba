#include "platform/app/EngineServices.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tween.h"

namespace platform {

class EngineServices::FrameInput : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

class EngineServices::FrameAudio : public EngineSystem {
public:
    explicit FrameAudio(AudioSystem& audio) : audio(audio) {}
    void AfterLateUpdate() override { audio.Update(Time::unscaledDeltaTime); }

private:
    AudioSystem& audio;
};

EngineServices::EngineServices(Engine& e, const LaunchOptions& options) : engine(e) {
    input = std::make_unique<FrameInput>();
    engine.AddSystem(input.get());
    physics = std::make_unique<PhysicsSystem>(engine);
    tweens = std::make_unique<TweenSystem>(engine);
    audio =
        std::make_unique<AudioSystem>(options.headless ? AudioSystem::Mode::Silent : AudioSystem::Mode::Auto);
    audioFrame = std::make_unique<FrameAudio>(*audio);
    engine.AddSystem(audioFrame.get());
    Resources::InstallSceneLoader(engine.Scenes());

    if (!options.replayFile.empty() && !Input::StartReplay(options.replayFile))
        Log::Error("cannot replay " + options.replayFile);
    if (!options.recordFile.empty() && !Input::StartRecording(options.recordFile))
        Log::Error("cannot record into " + options.recordFile);
}

EngineServices::~EngineServices() {
    if (Input::IsReplaying()) Input::StopReplay();
    Input::StopRecording();
    engine.RemoveSystem(audioFrame.get());
    engine.RemoveSystem(input.get());
}

bool LoadResources(const LaunchOptions& options) {
    auto root =
        Resources::FindRoot(options.executablePath.empty() ? nullptr : options.executablePath.c_str());
    if (root.empty() || !Resources::SetRoot(root)) {
        Log::Error("cannot find the game's resources folder");
        return false;
    }
    Log::Info("resources: " + root.string());
    AnimationLibrary::SetRoot(root / "Animations");
    SoundLibrary::Instance().LoadAll(root);
    return true;
}

} // namespace platform
