// Start-up cost of the art: parsing and baking every sprite under resources/Sprites, and parsing them for
// their sizes only, as a headless run does.
#include "platform/core/Log.h"
#include "platform/render/art/SpriteLibrary.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

void LoadSprites(benchmark::State& state, bool bake) {
    Log::SetQuiet(true);
    SpriteBakeOptions options;
    options.threads = static_cast<int>(state.range(0));
    options.pixels = bake;
    std::size_t count = 0, pixels = 0;
    for (auto _ : state) {
        SpriteLibrary library;
        library.LoadAll(LASTEVAC_SOURCE_RESOURCES, options);
        count = library.Count();
        pixels = 0;
        for (const Sprite& s : library.All())
            pixels += static_cast<std::size_t>(s.image.Width()) * s.image.Height();
        benchmark::DoNotOptimize(library);
    }
    state.counters["sprites"] = static_cast<double>(count);
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BakeAllSprites(benchmark::State& state) {
    LoadSprites(state, true);
}

void LoadSpriteSizes(benchmark::State& state) {
    LoadSprites(state, false);
}

} // namespace

// 0 is the game's setting (one thread per core, at most 8); 1 shows the cost on a single core.
BENCHMARK(BakeAllSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSpriteSizes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
