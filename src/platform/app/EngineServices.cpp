#include "platform/app/EngineServices.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputTranslator.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/render/device/SdlRenderDevice.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace platform {

// Adapts the static Input functions to the engine's per-frame hooks.
class EngineServices::FrameInput : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

class EngineServices::FrameAudio : public EngineSystem {
public:
    explicit FrameAudio(AudioSystem& audio) : audio(audio) {}
    // Uses unscaled time, so audio keeps advancing when game time is slowed or stopped.
    void AfterLateUpdate() override { audio.Update(Time::unscaledDeltaTime); }

private:
    AudioSystem& audio;
};

namespace {

SpriteBakeOptions BakeOptionsFor(const LaunchOptions& options) {
    SpriteBakeOptions bake;
    bake.pixels = options.pixels || !options.headless;
    // A window bakes each picture when first drawn: only what a scene shows is baked and uploaded.
    bake.onDemand = !options.headless;
    return bake;
}

// The sprites LoadResources starts reading, for the services that follow to take over when they are
// for the same folder and the same kind of run.
struct EarlySpriteLoad {
    std::unique_ptr<SpriteLibrary> library;
    SpriteBakeOptions bake;

    bool Fits(const SpriteBakeOptions& wanted) const {
        return library && library->LoadingFrom() == Resources::Root() && bake.pixels == wanted.pixels &&
               bake.onDemand == wanted.onDemand && bake.scale == wanted.scale &&
               bake.threads == wanted.threads;
    }
};

EarlySpriteLoad& EarlySprites() {
    static EarlySpriteLoad load;
    return load;
}

} // namespace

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

    // The sprite files are read meanwhile, while the window opens; the first use of the library waits
    // for them.
    const SpriteBakeOptions bake = BakeOptionsFor(options);
    if (EarlySprites().Fits(bake)) {
        sprites = std::move(EarlySprites().library);
    } else {
        sprites = std::make_unique<SpriteLibrary>();
        sprites->StartLoadingAll(Resources::Root(), bake);
    }
    EarlySprites().library.reset();
    bool wantWindow = !options.headless;
    if (wantWindow) {
        WindowOptions windowOptions;
        windowOptions.fullscreen = options.fullscreen;
        if (options.window) {
            windowOptions.width = options.window->width;
            windowOptions.height = options.window->height;
        }
        auto sdl = SdlRenderDevice::Create(windowOptions);
        if (sdl) {
            window = sdl.get();
            translator = std::make_unique<SdlInputTranslator>();
            auto size = window->WindowSize();
            translator->SetWindowSize(size.width, size.height);
            window->SetEventForwarder([this](const SDL_Event& event) {
                if (auto translated = translator->Translate(event)) Input::QueueEvent(*translated);
            });
            device = std::move(sdl);
        } else {
            Log::Error("cannot open the game window; running without one");
        }
    }
    if (!device) {
        const SizeInt screen = options.window.value_or(SizeInt{1280, 720});
        auto headless = std::make_unique<HeadlessRenderDevice>(screen.width, screen.height);
        if (!bake.pixels) {
            headless->SetKeepPixels(false);
            headless->SetKeepFrames(false);
        }
        device = std::move(headless);
    }
    // A window's renderer holds every picture it is given; the baked copies would only double them.
    if (window) sprites->SetKeepPixels(false);
    sprites->CreateTextures(*device);
    render = std::make_unique<RenderSystem>(engine, *device, sprites.get());
    if (window) {
        // The scenes share few pictures: a new scene frees the last one's, and what it shows is baked
        // on its first frame.
        engine.Scenes().AddSceneLoadedListener([this, weak = std::weak_ptr<bool>(alive)](Scene&) {
            if (!weak.expired()) sprites->ReleaseTextures(*device);
        });
    }
    // Nothing ever shows such a run's frames: only screenshots draw one.
    if (!bake.pixels) render->SetDrawing(false);
    // After the input system, so widgets see each frame's pointers; drawn over the world.
    ui = std::make_unique<UiSystem>(engine);
    ui->AttachTo(*render);

    if (!options.replayFile.empty() && !Input::StartReplay(options.replayFile))
        Log::Error("cannot replay " + options.replayFile);
    if (!options.recordFile.empty() && !Input::StartRecording(options.recordFile))
        Log::Error("cannot record into " + options.recordFile);
}

// The UI goes before the renderer it is attached to, and the renderer before its device, which is
// destroyed later with the members. The two adapters are unregistered explicitly because the
// engine outlives them and was given raw pointers.
EngineServices::~EngineServices() {
    if (Input::IsReplaying()) Input::StopReplay();
    Input::StopRecording();
    ui.reset();
    render.reset();
    engine.RemoveSystem(audioFrame.get());
    engine.RemoveSystem(input.get());
}

bool EngineServices::PumpWindow() {
    // The window's events come through the device: a headless one has only those it is given.
    if (window) window->PumpEvents();
    WindowEvents events = device->TakeWindowEvents();
    if (events.resized && translator && window) {
        auto size = window->WindowSize();
        translator->SetWindowSize(size.width, size.height);
    }
    // A minimised game is silent; the in-level screens pause themselves on focus loss, as on a phone.
    if (events.minimized) audio->PauseAll(true);
    if (events.restored) audio->PauseAll(false);
    // A window hidden or minimised without a focus change (some window managers, a phone's app switch)
    // has lost the player as surely as one that lost the focus.
    if (events.focusLost || events.minimized) Application::NotifyFocus(false);
    if (events.focusGained) Application::NotifyFocus(true);
    return !events.quit && !device->QuitRequested();
}

void EngineServices::ToggleFullscreen() {
    if (window) window->SetFullscreen(!window->IsFullscreen());
}

void EngineServices::SaveScreenshotAfterFrame(const std::string& path) {
    // The path is captured by value because the callback runs after this function has returned.
    render->CaptureNextFrame([path](const Image& image) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        // A failure here is not reported separately; saving then fails and logs the error. A bare
        // file name has no parent to create.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (image.SavePng(path))
            Log::Info("screenshot saved: " + path);
        else
            Log::Error("cannot save the screenshot " + path);
    });
}

void StartReadingSprites(const LaunchOptions& options, std::filesystem::path root) {
    if (root.empty())
        root = Resources::FindRoot(options.executablePath.empty() ? nullptr : options.executablePath.c_str());
    if (root.empty()) return; // LoadResources says so
    EarlySprites().bake = BakeOptionsFor(options);
    EarlySprites().library = std::make_unique<SpriteLibrary>();
    EarlySprites().library->StartLoadingAll(root, EarlySprites().bake);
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
    if (!EarlySprites().Fits(BakeOptionsFor(options))) StartReadingSprites(options, root);
    SoundLibrary::Instance().LoadAll(root);
    return true;
}

} // namespace platform
