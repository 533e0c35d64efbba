// Start-up cost of the game's sounds: every description in resources/Sounds synthesised into clips.
#include "platform/audio/SoundLibrary.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::SoundLibrary;

void Report(benchmark::State& state, SoundLibrary& library) {
    double seconds = 0.0;
    for (const auto& name : library.Names()) seconds += library.Find(name)->Length();
    state.counters["clips"] = static_cast<double>(library.Count());
    state.counters["audioSeconds"] = seconds;
}

// What the game's start pays on the main thread: reading and checking every file.
void BM_LoadAllCallerCost(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<SoundLibrary>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(library->LoadAll(LASTEVAC_SOURCE_RESOURCES));
        state.PauseTiming();
        library->WaitAll();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllCallerCost)->Unit(benchmark::kMillisecond);

// All the synthesis work on one thread.
void BM_LoadAllImmediate(benchmark::State& state) {
    SoundLibrary library;
    for (auto _ : state) library.LoadAll(LASTEVAC_SOURCE_RESOURCES, SoundLibrary::Synthesis::Immediate);
    Report(state, library);
}
BENCHMARK(BM_LoadAllImmediate)->Unit(benchmark::kMillisecond);

// Until every clip is ready, with the worker and the caller both rendering.
void BM_LoadAllUntilEveryClipIsReady(benchmark::State& state) {
    for (auto _ : state) {
        SoundLibrary library;
        library.LoadAll(LASTEVAC_SOURCE_RESOURCES);
        library.WaitAll();
    }
}
BENCHMARK(BM_LoadAllUntilEveryClipIsReady)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
