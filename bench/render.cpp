// Frame cost of the drawing layer: 2,000 sprites and 200 text labels a frame at 1280x720 with SDL's
// software renderer (under Xvfb, or SDL's dummy video driver when there is no display), and the same
// frame on the headless device to show the batching overhead alone.
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/render/device/SdlRenderDevice.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int SpriteCount = 2000;
constexpr int LabelCount = 200;

struct Scene {
    std::vector<Quad> quads;
    std::vector<std::string> texts;
    std::vector<Vector2> textPositions;
};

// Game-sized pieces: characters' parts, pickups and props at 72 screen pixels per unit, a quarter of
// them turned, all in sorting order (so textures interleave as they would in play).
Scene MakeScene(const SpriteLibrary& sprites) {
    const char* names[] = {"soldier_head",    "soldier_torso", "soldier_upper_arm",
                           "soldier_forearm", "soldier_thigh", "soldier_shin",
                           "soldier_boot",    "walker_head",   "walker_torso",
                           "walker_thigh",    "walker_shin",   "walker_foot",
                           "walker_hand",     "coin",          "heart",
                           "ammo_box",        "barrel",        "pistol",
                           "rifle",           "icon_shoot"};
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), angle(-40, 40), unit(0, 1);
    Scene scene;
    for (int i = 0; i < SpriteCount; ++i) {
        const Sprite& s = *sprites.Find(names[static_cast<std::size_t>(i) % std::size(names)]);
        float w = static_cast<float>(s.image.Width()) * 0.72f,
              h = static_cast<float>(s.image.Height()) * 0.72f;
        Vector2 at{x(random), y(random)};
        float turn = unit(random) < 0.25f ? angle(random) * Mathf::Deg2Rad : 0.0f;
        float c = std::cos(turn), sn = std::sin(turn);
        Quad q;
        q.texture = s.texture;
        Vector2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        for (int k = 0; k < 4; ++k) {
            Vector2 p = local[k];
            q.corners[static_cast<std::size_t>(k)] = at + Vector2{p.x * c + p.y * sn, -p.x * sn + p.y * c};
        }
        scene.quads.push_back(q);
    }
    for (int i = 0; i < LabelCount; ++i) {
        scene.texts.push_back(i % 4 == 0 ? "+" + std::to_string(5 + i % 5) : "Wave " + std::to_string(i));
        scene.textPositions.push_back({x(random), y(random)});
    }
    return scene;
}

void DrawFrame(RenderDevice& device, const Scene& scene) {
    device.BeginFrame(Color::FromRgb(0x6fa8dc));
    TextStyle style;
    style.size = 18;
    style.face = FontFace::Bold;
    for (int i = 0; i < SpriteCount; ++i) {
        device.DrawQuad(scene.quads[static_cast<std::size_t>(i)]);
        // Labels come between sprites, as floating texts do.
        if (i % (SpriteCount / LabelCount) == 0) {
            std::size_t k = static_cast<std::size_t>(i / (SpriteCount / LabelCount));
            device.DrawText(scene.texts[k], scene.textPositions[k], style);
        }
    }
    device.Present();
}

void RunFrames(benchmark::State& state, RenderDevice& device) {
    SpriteLibrary sprites;
    sprites.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    sprites.CreateTextures(device);
    Scene scene = MakeScene(sprites);
    DrawFrame(device, scene); // fills the label cache, as the first frame of a screen does
    for (auto _ : state) DrawFrame(device, scene);
    state.counters["drawCalls"] = device.LastFrameStats().drawCalls;
    state.counters["quads"] = device.LastFrameStats().quads;
}

// Arg 1: our CPU compositor hands SDL's software renderer whole frames (the game's choice);
// arg 0: every batch goes through SDL's own software geometry.
void SoftwareWindowFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowOptions options;
    options.software = true;
    options.vsync = false;
    options.cpuCompositing = state.range(0) != 0;
    auto device = SdlRenderDevice::Create(options);
    if (!device) {
        state.SkipWithError("no window could be opened");
        return;
    }
    RunFrames(state, *device);
}

void HeadlessFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    HeadlessRenderDevice device(1280, 720);
    device.SetKeepFrames(false);
    RunFrames(state, device);
}

} // namespace

BENCHMARK(SoftwareWindowFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
