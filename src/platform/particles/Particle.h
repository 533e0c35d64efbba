#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace platform {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    Vector2 position;
    Vector2 velocity;   // world units per second
    float rotation = 0; // degrees about the depth axis, counter-clockwise
    float angularVelocity = 0;
    float startSize = 1; // scale of the sprite at birth (1: the sprite's own size)
    float size = 1;      // scale now
    float age = 0;
    float lifetime = 1;
    Color color = Color::White(); // colour now, fade included
    float floorY = 0;             // where a particle that collides with the floor lands
    int spriteIndex = 0;
    bool collided = false; // has touched the floor at least once
    bool grounded = false; // lies on the floor, too slow to bounce again

    float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

} // namespace platform
