// The crowd scene of bench_peer_scene written straight on Box2D: the yardstick the engine is held to.
//
//   bench_peer_scene_box2d N FRAMES
#include "PeerSceneLayout.h"

#include <box2d/box2d.h>
#include <chrono>
#include <vector>

using namespace peer_scene;

namespace {

// Nearest fixture along the ray other than the caster's own.
class NearestOther : public b2RayCastCallback {
public:
    explicit NearestOther(const b2Fixture* self) : self(self) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        // -1 tells Box2D to ignore this fixture and carry on with the full ray.
        if (fixture == self) return -1;
        hit = fixture;
        // Returning the fraction cuts the ray at this hit, so later reports can only be nearer and
        // the last one stored is the nearest.
        return fraction;
    }
    const b2Fixture* self;
    b2Fixture* hit = nullptr;
};

// A b2BodyDef is static unless its type is set. The world owns the returned body.
b2Body* StaticBody(b2World& world, platform::Vector2 at, float radians) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    def.angle = radians;
    return world.CreateBody(&def);
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, "bench_peer_scene_box2d", args)) return 2;

    b2World world({0, -9.81f});
    // CreateFixture clones the shape, so a local can be reused or go out of scope.
    b2CircleShape playerShape;
    playerShape.m_radius = playerRadius;
    StaticBody(world, {0, 0}, 0)->CreateFixture(&playerShape, 1);
    for (const Wall& w : Walls()) {
        b2PolygonShape box;
        // SetAsBox takes half extents: 1.25 by 0.25.
        box.SetAsBox(wallLength / 2, wallThickness / 2);
        StaticBody(world, w.centre, w.degrees * pi / 180)->CreateFixture(&box, 1);
    }
    Placement random;
    std::vector<b2Body*> enemies;
    b2CircleShape enemyShape;
    enemyShape.m_radius = enemyRadius;
    for (int i = 0; i < args.count; ++i) {
        platform::Vector2 at = random.Anywhere();
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&enemyShape, 1);
        enemies.push_back(body);
    }

    long hits = 0;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(args.frames));
    for (int f = 0; f < warmUpFrames + args.frames; ++f) {
        // Warm-up hits are dropped, so the total covers the same frames as the times.
        if (f == warmUpFrames) hits = 0;
        auto start = std::chrono::steady_clock::now();
        for (b2Body* body : enemies) {
            b2Vec2 p = body->GetPosition();
            platform::Vector2 step = Advance({p.x, p.y}, frameSeconds);
            // Compares squares to avoid a root. It comes before the move, so a respawned enemy
            // casts its ray from the rim.
            if (step.SqrMagnitude() < respawnRadius * respawnRadius) step = random.Rim();
            // Takes effect at once: this enemy's ray meets earlier enemies where they now stand
            // and later ones where the last frame left them.
            body->SetTransform({step.x, step.y}, 0);
            // The direction is never zero, as step is at least 0.75 long here. From (12.5, 0) the
            // ray ends at (9.375, 0).
            platform::Vector2 end = step + (-step).Normalized() * rayLength;
            // Each enemy has a single fixture, so the head of the list is its own circle.
            NearestOther ray(body->GetFixtureList());
            world.RayCast(&ray, {step.x, step.y}, {end.x, end.y});
            if (ray.hit) ++hits;
        }
        // Counted in the frame time, although static and kinematic bodies leave no contacts to
        // solve.
        world.Step(frameSeconds, 8, 3);
        auto finish = std::chrono::steady_clock::now();
        if (f >= warmUpFrames)
            frames.push_back(std::chrono::duration<double, std::micro>(finish - start).count());
    }
    PrintResult(args, frames, hits);
    return 0;
}
