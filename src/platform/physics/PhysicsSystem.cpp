/*
 * Owns the physics world and ties it to the engine: construction makes both current, registers for
 * fixed steps and adds the active bodies and colliders that exist already. Each fixed step moves
 * the world and then handles trigger contacts. The destructor gives up the current pointers before
 * the world member is freed.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {
PhysicsSystem* current = nullptr;
}

PhysicsSystem::PhysicsSystem(Engine& e) : engine(&e), world(std::make_unique<PhysicsWorld>()) {
    if (current) Log::Error("a second physics system was created; the first one stops being current");
    current = this;
    PhysicsWorld::SetCurrent(world.get());
    engine->AddSystem(this);
    // Bodies first, so colliders hang on them from the start.
    for (auto* object : engine->AllObjects()) {
        // Inactive objects are left out; a body among them joins later through
        // Rigidbody2D::OnEnable.
        if (!object || !object->activeInHierarchy()) continue;
        for (auto& c : object->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled())
                world->Add(rb);
    }
    for (auto* object : engine->AllObjects()) {
        if (!object || !object->activeInHierarchy()) continue;
        for (auto& c : object->Components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get());
                collider && collider->isActiveAndEnabled())
                world->Add(collider);
    }
}

PhysicsSystem::~PhysicsSystem() {
    // The engine may be gone already when the system is owned next to it in the wrong order.
    if (Engine::Current() == engine) engine->RemoveSystem(this);
    // Cleared only if still ours, since a system created later may have taken the place.
    if (PhysicsWorld::Current() == world.get()) PhysicsWorld::SetCurrent(nullptr);
    if (current == this) current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current;
}

void PhysicsSystem::FixedStep(float dt) {
    world->Step(dt);
    // Comes after the step has returned, because Box2D refuses to create or destroy bodies while
    // it is stepping.
    world->RunTriggers();
}

size_t PhysicsSystem::ColliderCount() const {
    return world->Colliders().size();
}

size_t PhysicsSystem::TriggerPairCount() const {
    return world->TriggerPairCount();
}

} // namespace platform
