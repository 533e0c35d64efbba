/*
 * Boots the game without a window and then crowds it, so that a benchmark only has to construct a
 * level and call Frame on its engine. The base constructor does the whole start-up and records
 * where the player stands. The derived constructor runs after it and places its walkers around
 * that point. Refill ends the construction and can be called again later, because it puts the same
 * projectile objects back in place.
 */
#pragma once

// The busy level shared by the frame-time and allocation benchmarks: the game's own Playing scene, headless,
// with 300 walking, detecting enemies, 200 projectiles in flight and 300 pooled effects on top of level 1.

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

#include <memory>
#include <vector>

namespace busy_level {

inline constexpr float frame = 1.0f / 60.0f;

// Level 1 as the player starts it: the Playing scene with its managers, started.
struct PlayingLevel {
    platform::LaunchOptions options;
    std::unique_ptr<platform::Engine> engine;
    // Built from the engine, so it is declared after it: members are destroyed in reverse order,
    // and the services go first.
    std::unique_ptr<platform::EngineServices> services;
    platform::Vector3 origin;

    PlayingLevel() {
        using namespace platform;
        Log::SetQuiet(true);
        options.headless = true;
        LoadResources(options);
        Random::InitState(1);
        engine = std::make_unique<Engine>();
        services = std::make_unique<EngineServices>(*engine, options);
        // The holder goes into the persistent scene before Playing is entered, and is activated
        // only once its component is attached.
        auto* holder = engine->Scenes().PersistentScene().CreateGameObject("GameMode", nullptr, false);
        if (auto mode = ComponentRegistry::Create("GameMode")) holder->AddComponent(std::move(mode));
        holder->SetActive(true);
        GlobalValue::levelPlaying = 1;
        engine->Scenes().SwitchNow("Playing");
        for (int i = 0; i < 5; ++i) engine->Frame(frame);
        GameManager::Instance()->StartGame();
        // A snapshot: later placements use this point even if the player has moved since.
        origin = GameManager::Instance()->Player->transform()->position();
    }
};

struct BusyLevel : PlayingLevel {
    platform::TemplateRef hitFX{"Prefabs/HitFX"};
    std::shared_ptr<const platform::Template> ball;
    std::vector<platform::GameObject*> balls;

    BusyLevel() {
        using namespace platform;
        auto walker = Resources::Load("Prefabs/Enemies/Walker");
        // A block of 30 columns and 10 rows: i = 31 is column 1, row 1, at offset (4.4, -0.8), and
        // the last walker stands at (15.6, 0.8).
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
        using namespace platform;
        // 20 columns for 300 effects, so 15 share each spot.
        for (int i = 0; i < 300; ++i)
            SpawnSystemHelper::GetNextObject(hitFX, origin.XY() + Vector2{static_cast<float>(i % 20), 2.0f},
                                             true);
        // A column 6 units left of the origin, from 3 below it up to 0.015 below it for i = 199.
        // Each ball is reactivated first, since one that has ended may be inactive.
        for (size_t i = 0; i < balls.size(); ++i) {
            GameObject* b = balls[i];
            b->SetActive(true);
            b->transform()->SetPosition(origin + Vector3{-6.0f, -3.0f + 0.015f * static_cast<float>(i), 0});
            if (auto* p = b->GetComponent<Projectile>())
                p->Initialize(b, {1, 0}, {6, 0}, false, false, 1, nullptr);
        }
    }
};

} // namespace busy_level
