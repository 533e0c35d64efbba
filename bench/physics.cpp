// The physics queries the game leans on every frame: gun rays of 100 units (goal: at most 1.3x the same
// cast made straight on Box2D), overlap circles of melee sweeps and pickups (goal: median under 2 us
// among 1,000 colliders) and the trigger pass (goal: under 0.5 ms a fixed step with 300 moving
// triggers among 1,000 colliders).
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr int colliderCount = 1000;
constexpr float worldSize = 200;

struct Piece {
    bool circle;
    Vector2 position;
    Vector2 size; // circle: radius in x
    float angle;  // degrees
};

// The same scattered level for every benchmark: boxes and circles of 0.5 to 3 units over 200 x 200.
std::vector<Piece> Level() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> where(0, worldSize), extent(0.5f, 3), turn(0, 90);
    std::vector<Piece> pieces;
    for (int i = 0; i < colliderCount; ++i) {
        bool circle = i % 3 == 0;
        pieces.push_back(
            {circle, {where(random), where(random)}, {extent(random), extent(random)}, turn(random)});
    }
    return pieces;
}

struct Ray {
    Vector2 origin;
    Vector2 direction;
};

std::vector<Ray> Rays() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> where(0, worldSize), angle(0, 2 * 3.14159265f);
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        float a = angle(random);
        rays.push_back({{where(random), where(random)}, {std::cos(a), std::sin(a)}});
    }
    return rays;
}

class Scenery {
public:
    Scenery() {
        Log::SetQuiet(true);
        engine.Scenes().RegisterBuilder("Bench", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Bench");
        int index = 0;
        for (const Piece& p : Level()) {
            auto* object = GameObject::Create("piece");
            object->SetLayer(index++ % 4);
            object->transform()->SetPosition(p.position);
            object->transform()->SetEulerAngles({0, 0, p.angle});
            if (p.circle)
                object->AddComponent<CircleCollider2D>()->SetRadius(p.size.x * 0.5f);
            else
                object->AddComponent<BoxCollider2D>()->SetSize(p.size);
        }
        Physics2D::SyncTransforms();
    }

    Engine engine;
    PhysicsSystem physics{engine};
};

// The same level built straight in Box2D, one static body per shape as the engine does.
class NativeScenery {
public:
    NativeScenery() : world({0, -9.81f}) {
        for (const Piece& p : Level()) {
            b2BodyDef def;
            def.position.Set(p.position.x, p.position.y);
            def.angle = p.angle * 0.017453292f;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            b2PolygonShape box;
            b2FixtureDef fixture;
            if (p.circle) {
                circle.m_radius = p.size.x * 0.5f;
                fixture.shape = &circle;
            } else {
                box.SetAsBox(p.size.x * 0.5f, p.size.y * 0.5f);
                fixture.shape = &box;
            }
            body->CreateFixture(&fixture);
        }
    }
    b2World world;
};

class NearestHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        fixture = f;
        point = p;
        normal = n;
        return fraction;
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
};

void BM_Raycast100_Physics2D(benchmark::State& state) {
    Scenery scenery;
    auto rays = Rays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 255];
        RaycastHit2D hit = Physics2D::Raycast(r.origin, r.direction, 100, Physics2D::AllLayers);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast100_Physics2D)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Raycast100_Box2D(benchmark::State& state) {
    NativeScenery scenery;
    auto rays = Rays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 255];
        NearestHit hit;
        b2Vec2 from(r.origin.x, r.origin.y);
        b2Vec2 to(r.origin.x + r.direction.x * 100, r.origin.y + r.direction.y * 100);
        scenery.world.RayCast(&hit, from, to);
        hits += hit.fixture ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast100_Box2D)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OverlapCircle(benchmark::State& state) {
    Scenery scenery;
    auto rays = Rays();
    size_t i = 0;
    for (auto _ : state) {
        Collider2D* found = Physics2D::OverlapCircle(rays[i++ & 255].origin, 1.0f, Physics2D::AllLayers);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OverlapCircle)->Repetitions(5)->ReportAggregatesOnly(true);

// 300 kinematic triggers (enemies, pickups, hit boxes) moved by their transforms every fixed step, back and
// forth and slowly upwards; the argument is the step in centimetres: 5 is a walk (2.5 units a second), 25
// a sprint or a thrown object (12.5 units a second) that leaves Box2D's fat bounds every step. Measures a
// whole fixed step: sync, world step and trigger pass.
void BM_TriggerStep300(benchmark::State& state) {
    Scenery scenery;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> where(0, worldSize);
    std::vector<Transform*> movers;
    for (int i = 0; i < 300; ++i) {
        auto* object = GameObject::Create("trigger");
        object->transform()->SetPosition({where(random), where(random)});
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({1, 1});
        box->SetIsTrigger(true);
        object->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        movers.push_back(object->transform());
    }
    float stride = static_cast<float>(state.range(0)) / 100.0f;
    int step = 0;
    for (auto _ : state) {
        float dx = (step++ / 10) % 2 ? stride : -stride;
        for (auto* t : movers) t->Translate({dx, stride * 0.25f});
        scenery.physics.FixedStep(Time::fixedDeltaTime);
    }
    state.counters["pairs"] = static_cast<double>(scenery.physics.TriggerPairCount());
}
BENCHMARK(BM_TriggerStep300)
    ->Arg(5)
    ->Arg(25)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
