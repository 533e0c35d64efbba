#pragma once

// The Box2D world behind Physics2D and the bookkeeping that binds components to it. Engine-internal:
// game code uses Physics2D, the colliders and Rigidbody2D.

#include "platform/physics/Affine2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RayGrid.h"
#include "platform/physics/ShapePart.h"
#include "platform/physics/TriggerContacts.h"

#include <array>
#include <box2d/box2d.h>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();
    static void SetCurrent(PhysicsWorld* world);

    b2World& Native() { return world; }
    const std::vector<Collider2D*>& Colliders() const { return colliders; }
    // The same colliders, oldest first.
    const std::vector<Collider2D*>& CollidersByCreation() const { return byCreation; }
    size_t TriggerPairCount() const { return triggers.PairCount(); }
    // The grid ray casts walk, up to date with the fixtures as they stand now (call Sync first).
    RayGrid& Rays() {
        rays.Refresh(colliders);
        return rays;
    }
    // The colliders whose objects are on `layer` (0-31), oldest first.
    const std::vector<Collider2D*>& CollidersOnLayer(int layer);
    // The oldest collider on the mask's layers, held in Box2D's broad phase, that overlaps the shape placed
    // so: the answer of Physics2D's overlap queries, without walking the colliders of other layers.
    Collider2D* FirstOverlap(const b2Shape& shape, const b2Transform& placement, LayerMask mask);
    TriggerContacts& Triggers() { return triggers; }

    void Add(Collider2D* collider);
    // `sendExits` is false when the collider is being freed: nobody may be called about it any more.
    void Remove(Collider2D* collider, bool sendExits);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void ShapeChanged(Collider2D* collider) { Queue(collider); }
    void TriggerFlagChanged(Collider2D* collider);

    // Brings bodies and shapes up to their transforms; visits only those whose transforms changed.
    void Sync();
    // Sync, world step, moved bodies written back to their transforms.
    void Step(float dt);
    void RunTriggers() { triggers.Run(*this); }

    static Collider2D* ColliderOf(b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }

private:
    class SensorFilter : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    // Moves the watched transforms that changed into the lists of the worlds their components belong to.
    static void TakeMovedTransforms();
    void Queue(Collider2D* collider);
    void Queue(Rigidbody2D* body);
    void Unqueue(Collider2D* collider);
    void Unqueue(Rigidbody2D* body);
    void SyncBody(Rigidbody2D* body);
    void SyncCollider(Collider2D* collider);
    Rigidbody2D* FindHost(const Collider2D* collider) const;
    void Build(Collider2D* collider, b2Body* body, const Affine2& placement);
    void DropFixtures(Collider2D* collider);
    void WriteBack(Rigidbody2D* body);

    b2World world;
    SensorFilter filter;
    std::vector<Collider2D*> colliders;
    std::vector<Collider2D*> byCreation;
    std::array<std::vector<Collider2D*>, 32> byLayer; // right while GameObject::LayerMoves() is layersSeen
    std::uint64_t layersSeen = ~std::uint64_t(0);
    std::vector<Rigidbody2D*> bodies;
    TriggerContacts triggers;
    RayGrid rays;
    std::vector<ShapePart> parts;
    std::vector<Collider2D*> queuedColliders;
    std::vector<Rigidbody2D*> queuedBodies;
    std::deque<std::vector<TriggerContacts::EndedPair>> exitLists; // by depth of nested removals; a deque
                                                                   // keeps the outer lists in place
    size_t exitDepth = 0;
    bool hostsDirty = true; // a body came or went: every collider looks for its host again
};

} // namespace platform
