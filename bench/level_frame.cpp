// A busy level frame, headless: 300 walking, detecting enemies, 200 projectiles in flight and 300
// pooled effects, on the game's own Playing scene. Goal: under 2 ms a frame.
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/app/EngineServices.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController.h"
#include "player/Projectile.h"
#include "world/SpawnSystemHelper.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

constexpr float frame = 1.0f / 60.0f;

struct BusyLevel {
    LaunchOptions options;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EngineServices> services;
    TemplateRef hitFX{"Prefabs/HitFX"};
    std::shared_ptr<const Template> ball;
    std::vector<GameObject*> balls;
    Vector3 origin;

    BusyLevel() {
        Log::SetQuiet(true);
        options.headless = true;
        LoadResources(options);
        Random::InitState(1);
        engine = std::make_unique<Engine>();
        services = std::make_unique<EngineServices>(*engine, options);
        auto* holder = engine->Scenes().PersistentScene().CreateGameObject("GameMode", nullptr, false);
        if (auto mode = ComponentRegistry::Create("GameMode")) holder->AddComponent(std::move(mode));
        holder->SetActive(true);
        GlobalValue::levelPlaying = 1;
        engine->Scenes().SwitchNow("Playing");
        for (int i = 0; i < 5; ++i) engine->Frame(frame);
        GameManager::Instance()->StartGame();
        origin = GameManager::Instance()->Player->transform()->position();

        auto walker = Resources::Load("Prefabs/Enemies/Walker");
        for (int i = 0; i < 300; ++i)
            Instantiate(*walker, origin + Vector3{4.0f + (i % 30) * 0.4f, -1.0f + (i / 30) * 0.2f, 0},
                        Quaternion::Identity());
        SpawnSystemHelper::PreloadObject(hitFX, 300);
        ball = Resources::Load("Prefabs/Projectiles/EnergyBall");
        for (int i = 0; i < 200; ++i) balls.push_back(Instantiate(*ball, Vector3{}, Quaternion::Identity()));
        Refill();
    }

    // Projectiles fly off and effects end; bring them back between measured frames.
    void Refill() {
        for (int i = 0; i < 300; ++i)
            SpawnSystemHelper::GetNextObject(hitFX, origin.XY() + Vector2{static_cast<float>(i % 20), 2.0f},
                                             true);
        for (size_t i = 0; i < balls.size(); ++i) {
            GameObject* b = balls[i];
            b->SetActive(true);
            b->transform()->SetPosition(origin + Vector3{-6.0f, -3.0f + 0.015f * static_cast<float>(i), 0});
            if (auto* p = b->GetComponent<Projectile>())
                p->Initialize(b, {1, 0}, {6, 0}, false, false, 1, nullptr);
        }
    }
};

void BM_BusyLevelFrame(benchmark::State& state) {
    static BusyLevel level;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 20 == 0) {
            state.PauseTiming();
            level.Refill();
            state.ResumeTiming();
        }
        level.engine->Frame(frame);
    }
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
