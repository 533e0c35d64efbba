// Start-up cost of the game's sounds: every description in resources/Sounds read and made ready to
// play, and what rendering them costs where they are heard.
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

// What the game's start pays: reading and checking every file. Every clip can be played after it
// (its length is known); its samples are rendered when it is first heard.
void BM_LoadAllCallerCost(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<SoundLibrary>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(library->LoadAll(LASTEVAC_SOURCE_RESOURCES));
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllCallerCost)->Unit(benchmark::kMillisecond);

// All the synthesis work on one thread: every sound rendered.
void BM_LoadAllImmediate(benchmark::State& state) {
    SoundLibrary library;
    for (auto _ : state) library.LoadAll(LASTEVAC_SOURCE_RESOURCES, SoundLibrary::Synthesis::Immediate);
    Report(state, library);
}
BENCHMARK(BM_LoadAllImmediate)->Unit(benchmark::kMillisecond);

// Until every clip is ready to be played.
void BM_LoadAllUntilEveryClipIsReady(benchmark::State& state) {
    for (auto _ : state) {
        SoundLibrary library;
        benchmark::DoNotOptimize(library.LoadAll(LASTEVAC_SOURCE_RESOURCES));
        for (const auto& name : library.Names()) benchmark::DoNotOptimize(library.Find(name));
    }
}
BENCHMARK(BM_LoadAllUntilEveryClipIsReady)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest wait a first play can cause: the longest clip (a piece of music) rendered from nothing.
void BM_FirstPlayOfTheLongestClip(benchmark::State& state) {
    SoundLibrary library;
    library.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    std::string longest;
    std::size_t samples = 0;
    for (const auto& name : library.Names())
        if (auto clip = library.Find(name); clip->SampleCount() > samples) {
            samples = clip->SampleCount();
            longest = name;
        }
    for (auto _ : state) {
        auto clip = library.Find(longest);
        benchmark::DoNotOptimize(clip->Samples().data());
        clip->DropSamples();
    }
    state.SetLabel(longest);
}
BENCHMARK(BM_FirstPlayOfTheLongestClip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
