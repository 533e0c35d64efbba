// Frame overhead of the engine and the cost of resuming routines.
#include "platform/core/Engine.h"

#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

class Empty : public Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Waiter : public Component {
public:
    Routine Forever() {
        for (;;) co_await NextFrame();
    }
};

void SetUpScene(Engine& engine) {
    engine.Scenes().RegisterBuilder("Bench", [](Scene&) { return true; });
    engine.Scenes().SwitchNow("Bench");
}

// Goal: under 20 µs a frame for 1,000 objects with an empty update.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    Engine engine;
    SetUpScene(engine);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("object")->AddComponent<Empty>();
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Goal: resuming 10,000 waiting routines in one frame under 1 ms.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Engine engine;
    SetUpScene(engine);
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) waiter->StartCoroutine(waiter->Forever());
    for (auto _ : state) engine.Routines().RunFrameWaits();
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
