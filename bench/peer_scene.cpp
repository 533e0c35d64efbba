// A crowd scene on the engine's own objects, components, queries and frame loop: a static player circle at
// the origin, 16 walls around it and N kinematic enemies that walk at the player, each casting one ray at
// it every frame. The same scene straight on Box2D is bench_peer_scene_box2d; both print one RESULT line.
// Goal: within 1.5x of the Box2D figures at N = 200 and N = 1000, p99 within 1.5x of the median.
//
//   bench_peer_scene N FRAMES
#include "PeerSceneLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <chrono>
#include <cstdio>
#include <vector>

using namespace platform;
using namespace peer_scene;

namespace {

long hits = 0;

class Walker : public Component {
public:
    Walker(Placement& random, CircleCollider2D* body) : random(&random), body(body) {}

    void Update() override {
        Transform* t = transform();
        Vector2 at = t->position();
        Vector2 step = Advance(at, Time::deltaTime);
        if (step.SqrMagnitude() < respawnRadius * respawnRadius) step = random->Rim();
        t->SetPosition(step);
        Vector2 towards = -step;
        if (Physics2D::Raycast(step, towards, rayLength, Physics2D::AllLayers, body)) ++hits;
    }

private:
    Placement* random;
    CircleCollider2D* body;
};

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, "bench_peer_scene", args)) return 2;
    Log::SetQuiet(true);

    Engine engine;
    PhysicsSystem physics(engine);
    engine.Scenes().RegisterBuilder("Peer", [](Scene&) { return true; });
    engine.Scenes().SwitchNow("Peer");

    auto* player = GameObject::Create("player");
    player->AddComponent<CircleCollider2D>()->SetRadius(playerRadius);
    for (const Wall& w : Walls()) {
        auto* wall = GameObject::Create("wall");
        wall->transform()->SetPosition(w.centre);
        wall->transform()->SetEulerAngles({0, 0, w.degrees});
        wall->AddComponent<BoxCollider2D>()->SetSize({wallLength, wallThickness});
    }
    Placement random;
    for (int i = 0; i < args.count; ++i) {
        auto* enemy = GameObject::Create("enemy");
        enemy->transform()->SetPosition(random.Anywhere());
        auto* circle = enemy->AddComponent<CircleCollider2D>();
        circle->SetRadius(enemyRadius);
        enemy->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        enemy->AddComponent<Walker>(random, circle);
    }

    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(args.frames));
    for (int f = 0; f < warmUpFrames + args.frames; ++f) {
        if (f == warmUpFrames) hits = 0;
        auto start = std::chrono::steady_clock::now();
        engine.Frame(frameSeconds);
        auto end = std::chrono::steady_clock::now();
        if (f >= warmUpFrames)
            frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    PrintResult(args, frames, hits);
    return 0;
}
