#pragma once

namespace platform {

class ParticleSystem;
struct Particle;

// Implemented by components that want to hear when a particle of the ParticleSystem on their own object
// touches the floor (the clink of an ejected shell).
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(ParticleSystem& system, const Particle& particle) = 0;
};

} // namespace platform
