// A busy level frame, headless: 300 walking, detecting enemies, 200 projectiles in flight and 300
// pooled effects, on the game's own Playing scene. Goal: under 2 ms a frame.
#include "BusyLevel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BusyLevelFrame(benchmark::State& state) {
    static busy_level::BusyLevel level;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 20 == 0) {
            state.PauseTiming();
            level.Refill();
            state.ResumeTiming();
        }
        level.engine->Frame(busy_level::frame);
    }
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
