// Frame cost of drawing a scene: 2,000 sprite renderers a frame through the render system (registry,
// culling, sorting, quads) at 1280x720. On the headless device it shows the scene-side cost alone; in a
// window with SDL's software renderer (under Xvfb when DISPLAY is set, SDL's dummy driver otherwise) the
// whole frame as a phone-class machine without a GPU would draw it.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/render/device/SdlRenderDevice.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr int SpriteCount = 2000;

// Characters' parts, pickups and props spread over a view of 17.8 x 10 units and a little beyond it (a
// tenth are culled), a quarter turned, a third facing left, half of them children of a moving parent
// as rig parts are, in draw orders that interleave textures as play does.
struct SceneSetup {
    std::vector<GameObject*> movers;

    explicit SceneSetup(const SpriteLibrary& sprites) {
        const char* names[] = {"soldier_head",    "soldier_torso", "soldier_upper_arm",
                               "soldier_forearm", "soldier_thigh", "soldier_shin",
                               "soldier_boot",    "walker_head",   "walker_torso",
                               "walker_thigh",    "walker_shin",   "walker_foot",
                               "walker_hand",     "coin",          "heart",
                               "ammo_box",        "barrel",        "pistol",
                               "rifle",           "fence"};
        for (const char* name : names)
            if (!sprites.Find(name)) Log::Error(std::string("benchmark sprite missing: ") + name);
        std::mt19937 random(42);
        std::uniform_real_distribution<float> x(-9.8f, 9.8f), y(-5.5f, 5.5f), angle(-40, 40), unit(0, 1);
        std::uniform_int_distribution<int> order(-50, 50);
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag(Camera::MainCameraTag);
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<Camera>()->orthographicSize = 5;
        GameObject* parent = nullptr;
        for (int i = 0; i < SpriteCount; ++i) {
            bool child = i % 2 == 1;
            if (!child) {
                parent = GameObject::Create("piece");
                parent->transform()->SetPosition({x(random), y(random), 0});
                if (unit(random) < 0.33f) parent->transform()->SetEulerAngles({0, 180, 0});
                movers.push_back(parent);
            }
            GameObject* object = child ? GameObject::Create("part", parent->transform()) : parent;
            if (child) object->transform()->SetLocalPosition({0.3f, 0.2f, 0});
            if (unit(random) < 0.25f) object->transform()->SetLocalEulerAngles({0, 0, angle(random)});
            auto* renderer = object->AddComponent<SpriteRenderer>();
            renderer->sprite = names[static_cast<std::size_t>(i) % std::size(names)];
            renderer->sortingOrder = order(random);
        }
    }

    // Everything walks a little each frame, so nothing the renderer could cache stays valid.
    void Move(int frame) {
        float step = (frame % 2 == 0) ? 0.01f : -0.01f;
        for (GameObject* mover : movers) mover->transform()->Translate({step, 0, 0});
    }
};

void RunFrames(benchmark::State& state, RenderDevice& device) {
    Engine engine;
    SpriteLibrary sprites;
    sprites.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    RenderSystem render(engine, device, &sprites);
    SceneSetup scene(sprites);
    render.Render();
    int frame = 0;
    for (auto _ : state) {
        scene.Move(frame++);
        render.Render();
    }
    state.counters["drawn"] = render.LastFrame().drawn;
    state.counters["culled"] = render.LastFrame().culled;
    state.counters["drawCalls"] = device.LastFrameStats().drawCalls;
}

void HeadlessScene(benchmark::State& state) {
    Log::SetQuiet(true);
    HeadlessRenderDevice device(1280, 720);
    device.SetKeepFrames(false);
    RunFrames(state, device);
}

void SoftwareWindowScene(benchmark::State& state) {
    Log::SetQuiet(true);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowOptions options;
    options.software = true;
    options.vsync = false;
    auto device = SdlRenderDevice::Create(options);
    if (!device) {
        state.SkipWithError("no window could be opened");
        return;
    }
    RunFrames(state, *device);
}

} // namespace

BENCHMARK(HeadlessScene)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareWindowScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
