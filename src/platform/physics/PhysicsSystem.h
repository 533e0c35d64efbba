#pragma once

#include "platform/core/Engine.h"

#include <memory>

namespace platform {

class PhysicsWorld;

// The 2D physics world as a part of the engine's frame: each fixed step brings bodies up to transforms
// moved by code, steps the world, writes moved bodies back to their transforms and sends trigger
// contacts. One per engine; create it right after the engine and let it go before the engine does.
// Colliders and bodies that exist already are picked up.
class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem* Current();

    void FixedStep(float dt) override;

    size_t ColliderCount() const;
    size_t TriggerPairCount() const;

private:
    Engine* engine;
    std::unique_ptr<PhysicsWorld> world;
};

} // namespace platform
