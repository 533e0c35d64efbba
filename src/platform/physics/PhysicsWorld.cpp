/*
 * Keeps a Box2D world in step with the scene's colliders and rigidbodies. Added components are
 * watched for moves, and colliders are queued at once; Sync works through the queues, teleporting
 * bodies whose transforms moved and rebuilding fixtures whose shape or placement on their body
 * changed. Step syncs, runs Box2D and writes moved bodies back to their transforms. A collider
 * hangs on the nearest rigidbody up its parent chain, or else on a static body of its own. Code
 * that changes fixtures or moves bodies also tells `rays`, and a rigidbody coming or going sets
 * hostsDirty, which forces a full pass.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

PhysicsWorld* current = nullptr;

// The sort order of byCreation and of the layer lists. The binary searches in Add and Remove find
// their collider only while the lists keep to it.
bool CreatedBefore(const Collider2D* a, const Collider2D* b) {
    return a->creationOrder() < b->creationOrder();
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_staticBody;
}

} // namespace

bool PhysicsWorld::SensorFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger contacts are ours; Box2D's sensor contacts would only cost time.
    if (a->IsSensor() || b->IsSensor()) return false;
    // Build sets no filter bits, so Box2D's default rule lets solid pairs collide.
    return b2ContactFilter::ShouldCollide(a, b);
}

PhysicsWorld::PhysicsWorld() : world(ToB2(Physics2D::gravity)) {
    world.SetContactFilter(&filter);
}

PhysicsWorld::~PhysicsWorld() {
    // Another world may have been made current since, and that one must stay.
    if (current == this) current = nullptr;
    // The components outlive the world here (the engine unloads its scenes later); cut them loose so
    // they never reach into freed Box2D memory.
    triggers.Clear();
    rays.Release(colliders);
    for (auto* c : colliders) {
        c->transform()->RemoveWatch();
        c->queued = false;
        c->world = nullptr;
        c->ownBody = nullptr;
        c->host = nullptr;
        // Only the pointers go here; the fixtures themselves are freed with the b2World.
        c->fixtures.clear();
    }
    for (auto* b : bodies) {
        b->transform()->RemoveWatch();
        b->queued = false;
        // The motion goes back into the component, so that adding it to another world later
        // carries on with the same velocity.
        b->linearVelocity = FromB2(b->body->GetLinearVelocity());
        b->spin = b->body->GetAngularVelocity();
        b->world = nullptr;
        b->body = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

void PhysicsWorld::SetCurrent(PhysicsWorld* value) {
    current = value;
}

// Only registers the collider; its host and fixtures are left to the next Sync through the queue.
// One that already belongs to a world, this or another, is left as it is.
void PhysicsWorld::Add(Collider2D* c) {
    if (c->world) return;
    c->world = this;
    c->worldIndex = colliders.size();
    c->host = nullptr;
    c->ancestry = 0; // never a real fingerprint: the host is looked up at the next sync
    c->builtVersion = 0;
    colliders.push_back(c);
    // Mostly a new collider, the youngest of all; an older one coming back goes in its place.
    if (byCreation.empty() || CreatedBefore(byCreation.back(), c))
        byCreation.push_back(c);
    else
        byCreation.insert(std::lower_bound(byCreation.begin(), byCreation.end(), c, CreatedBefore), c);
    // Worth doing only while the layer lists are current; stale ones are rebuilt from byCreation
    // in CollidersOnLayer, which has the new collider already.
    if (int layer = c->gameObject()->layer();
        layersSeen == GameObject::LayerMoves() && layer >= 0 && layer < 32) {
        auto& list = byLayer[static_cast<size_t>(layer)];
        list.insert(std::upper_bound(list.begin(), list.end(), c, CreatedBefore), c);
    }
    c->transform()->AddWatch();
    Queue(c);
}

// Rebuilds all the lists at once when a layer change has been counted since the last look. Walking
// byCreation leaves each list in creation order without sorting. The result refers to the kept
// list, so a later Add, Remove or rebuild changes it under the caller.
const std::vector<Collider2D*>& PhysicsWorld::CollidersOnLayer(int layer) {
    if (layersSeen != GameObject::LayerMoves()) {
        for (auto& list : byLayer) list.clear();
        for (Collider2D* c : byCreation)
            if (int l = c->gameObject()->layer(); l >= 0 && l < 32)
                byLayer[static_cast<size_t>(l)].push_back(c);
        layersSeen = GameObject::LayerMoves();
    }
    static const std::vector<Collider2D*> none;
    return layer >= 0 && layer < 32 ? byLayer[static_cast<size_t>(layer)] : none;
}

// Finds the oldest overlapping collider. Lists are in creation order, so the first hit in a layer
// is that layer's oldest, and a layer is left once its colliders are younger than the best so far.
// With a best of order 7, a layer holding 2, 5 and 9 has 2 and 5 tested and stops at 9. Fixtures
// are read as they stand: moves still queued go unseen until Sync.
Collider2D* PhysicsWorld::FirstOverlap(const b2Shape& shape, const b2Transform& placement, LayerMask mask) {
    Collider2D* best = nullptr;
    for (int layer = 0; layer < 32; ++layer) {
        if (!mask.Contains(layer)) continue;
        for (Collider2D* c : CollidersOnLayer(layer)) {
            if (best && c->creationOrder() >= best->creationOrder()) break;
            if (!Physics2D::queriesHitTriggers && c->isTrigger()) continue;
            // Box2D's broad phase holds the fixtures of enabled bodies only.
            if (c->fixtures.empty() || !c->fixtures.front()->GetBody()->IsEnabled()) continue;
            bool overlaps = std::any_of(c->fixtures.begin(), c->fixtures.end(), [&](const b2Fixture* f) {
                return ShapeQueries::Overlaps(*f->GetShape(), f->GetBody()->GetTransform(), shape, placement);
            });
            if (overlaps) {
                best = c;
                break;
            }
        }
    }
    return best;
}

// Detaches the collider completely before any exit is sent, because the receivers may run code
// that removes further colliders.
void PhysicsWorld::Remove(Collider2D* c, bool sendExits) {
    if (c->world != this) return;
    // Exits may switch off more colliders, which land here again: one kept list per depth of that.
    if (exitDepth == exitLists.size()) exitLists.emplace_back();
    std::vector<TriggerContacts::EndedPair>& ended = exitLists[exitDepth];
    ended.clear();
    triggers.TakePairsOf(c, ended);
    Unqueue(c);
    c->transform()->RemoveWatch();
    // Has to come before the own body is destroyed and the host cleared, since it finds the
    // fixtures' body through those two fields.
    DropFixtures(c);
    rays.Forget(c);
    if (c->ownBody) world.DestroyBody(c->ownBody);
    c->ownBody = nullptr;
    c->host = nullptr;
    // The last collider takes the freed slot and its index: removing slot 1 of 4 moves slot 3 to
    // 1. The order of this list therefore means nothing; byCreation keeps the order.
    if (c->worldIndex < colliders.size() && colliders[c->worldIndex] == c) {
        colliders[c->worldIndex] = colliders.back();
        colliders[c->worldIndex]->worldIndex = c->worldIndex;
        colliders.pop_back();
    }
    if (auto it = std::lower_bound(byCreation.begin(), byCreation.end(), c, CreatedBefore);
        it != byCreation.end() && *it == c)
        byCreation.erase(it);
    if (int layer = c->gameObject()->layer();
        layersSeen == GameObject::LayerMoves() && layer >= 0 && layer < 32) {
        auto& list = byLayer[static_cast<size_t>(layer)];
        if (auto it = std::lower_bound(list.begin(), list.end(), c, CreatedBefore);
            it != list.end() && *it == c)
            list.erase(it);
    }
    c->world = nullptr;
    if (!sendExits || ended.empty()) return;
    // A removal made by a receiver now runs at depth 1 and fills list 1, while list 0 is still
    // being sent.
    ++exitDepth;
    TriggerContacts::SendExits(exitLists[exitDepth - 1]);
    --exitDepth;
    exitLists[exitDepth].clear();
}

// Unlike a collider, a body is created at once, at the transform's present placement and with the
// settings and velocity the component holds.
void PhysicsWorld::Add(Rigidbody2D* rb) {
    if (rb->world) return;
    BodyPlacement placement = PlacementOf(WorldAffine(*rb->transform()));
    b2BodyDef def;
    def.type = ToB2(rb->type);
    def.position = ToB2(placement.position);
    def.angle = placement.angle;
    def.linearVelocity = ToB2(rb->linearVelocity);
    def.angularVelocity = rb->spin;
    def.gravityScale = rb->gravity;
    def.linearDamping = rb->linearDrag;
    def.angularDamping = rb->rotationDrag;
    def.fixedRotation = rb->rotationFrozen;
    def.enabled = rb->simulatedFlag;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body = world.CreateBody(&def);
    rb->world = this;
    rb->worldIndex = bodies.size();
    // The placed values are the last placement on which transform and body agreed. SyncBody
    // compares the transform with them and WriteBack the body, which tells which side has moved.
    rb->placedPosition = placement.position;
    rb->placedAngle = placement.angle;
    bodies.push_back(rb);
    rb->transform()->AddWatch();
    rb->ApplyMass();
    // Force and torque gathered while there was no body are handed over once and then cleared.
    if (rb->pendingForce != Vector2{} || rb->pendingTorque != 0) {
        rb->body->ApplyForceToCenter(ToB2(rb->pendingForce), true);
        rb->body->ApplyTorque(rb->pendingTorque, true);
        rb->pendingForce = {};
        rb->pendingTorque = 0;
    }
    // Colliders on this object or below it may belong to the new body now, though their parents
    // are unchanged.
    hostsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    if (rb->world != this) return;
    Unqueue(rb);
    rb->transform()->RemoveWatch();
    rb->linearVelocity = FromB2(rb->body->GetLinearVelocity());
    rb->spin = rb->body->GetAngularVelocity();
    // The body takes its fixtures with it; its colliders find a new host at the next sync.
    for (auto* c : colliders) {
        if (c->host != rb) continue;
        // Only forgotten, not destroyed one by one, as DestroyBody below frees them. A pointer
        // kept here would later reach DropFixtures after its fixture is gone.
        c->fixtures.clear();
        rays.Touch(c);
        c->host = nullptr;
        c->builtVersion = 0;
    }
    world.DestroyBody(rb->body);
    rb->body = nullptr;
    if (rb->worldIndex < bodies.size() && bodies[rb->worldIndex] == rb) {
        bodies[rb->worldIndex] = bodies.back();
        bodies[rb->worldIndex]->worldIndex = rb->worldIndex;
        bodies.pop_back();
    }
    rb->world = nullptr;
    hostsDirty = true;
}

void PhysicsWorld::TriggerFlagChanged(Collider2D* c) {
    for (auto* f : c->fixtures) {
        f->SetSensor(c->triggerFlag);
        f->Refilter(); // contacts refused while it was a trigger may exist now
    }
}

// The list of moved transforms is shared by all worlds. Each component is therefore queued with
// its own world, and clearing the list loses no move meant for another.
void PhysicsWorld::TakeMovedTransforms() {
    const auto& moved = Transform::MovedWatched();
    if (moved.empty()) return;
    for (Transform* t : moved) {
        // Every moved object's every component, each frame: the cached casts spare a type search apiece.
        for (auto& component : t->gameObject()->Components()) {
            Component* raw = component.get();
            if (auto* c = CastComponent<Collider2D>(raw)) {
                if (c->world) c->world->Queue(c);
            } else if (auto* rb = CastComponent<Rigidbody2D>(raw)) {
                if (rb->world) rb->world->Queue(rb);
            }
        }
    }
    Transform::ClearMovedWatched();
}

// The flag keeps a component in the queue once, however often it moves between syncs.
void PhysicsWorld::Queue(Collider2D* c) {
    if (c->queued) return;
    c->queued = true;
    queuedColliders.push_back(c);
}

void PhysicsWorld::Queue(Rigidbody2D* rb) {
    if (rb->queued) return;
    rb->queued = true;
    queuedBodies.push_back(rb);
}

// The result of find is erased unchecked, which relies on a set flag meaning that the collider is
// in the list.
void PhysicsWorld::Unqueue(Collider2D* c) {
    if (!c->queued) return;
    c->queued = false;
    queuedColliders.erase(std::find(queuedColliders.begin(), queuedColliders.end(), c));
}

void PhysicsWorld::Unqueue(Rigidbody2D* rb) {
    if (!rb->queued) return;
    rb->queued = false;
    queuedBodies.erase(std::find(queuedBodies.begin(), queuedBodies.end(), rb));
}

void PhysicsWorld::Sync() {
    TakeMovedTransforms();
    if (hostsDirty) {
        // Rare (a body came or went): every collider is visited, as a host may have changed anywhere.
        for (auto* rb : queuedBodies) rb->queued = false;
        for (auto* c : queuedColliders) c->queued = false;
        queuedBodies.clear();
        queuedColliders.clear();
        for (auto* rb : bodies) SyncBody(rb);
        for (auto* c : colliders) SyncCollider(c);
        // Cleared only after the loop, because SyncCollider reads it to look up hosts even where
        // the parents are the same.
        hostsDirty = false;
        return;
    }
    // Bodies first: colliders are placed relative to their host's placement.
    for (auto* rb : queuedBodies) {
        rb->queued = false;
        SyncBody(rb);
    }
    queuedBodies.clear();
    for (auto* c : queuedColliders) {
        c->queued = false;
        SyncCollider(c);
    }
    queuedColliders.clear();
}

// Teleports the body when code has moved its transform. A transform that still stands where
// WriteBack put it compares as equal and leaves the body alone.
void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    BodyPlacement placement = PlacementOf(WorldAffine(*rb->transform()));
    BodyPlacement placed{rb->placedPosition, rb->placedAngle};
    if (NearlyEqual(placement, placed)) return;
    // A NaN compares as unequal above and gets this far; the body then keeps its last good place.
    if (!std::isfinite(placement.position.x) || !std::isfinite(placement.position.y) ||
        !std::isfinite(placement.angle))
        return;
    rb->body->SetTransform(ToB2(placement.position), placement.angle);
    rays.Touch(rb->body);
    // Only dynamic bodies need waking to react; an awake kinematic body costs Box2D an island each step.
    if (rb->body->GetType() == b2_dynamicBody) rb->body->SetAwake(true);
    rb->placedPosition = placement.position;
    rb->placedAngle = placement.angle;
}

// The search starts at the collider's own object, so a rigidbody there wins over one on a parent.
// Rigidbodies not in this world are passed over.
Rigidbody2D* PhysicsWorld::FindHost(const Collider2D* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& component : t->gameObject()->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->world == this) return rb;
    return nullptr;
}

// Settles the host, then the body to build on, then the fixtures, and leaves alone what has not
// changed.
void PhysicsWorld::SyncCollider(Collider2D* c) {
    std::size_t ancestry = 0;
    Affine2 affine = WorldAffine(*c->transform(), &ancestry);
    // The fingerprint spares the walk up the parents while they stay the same. It cannot show a
    // body that came or went, which hostsDirty covers.
    if (ancestry != c->ancestry || hostsDirty) {
        c->ancestry = ancestry;
        Rigidbody2D* host = FindHost(c);
        if (host != c->host || (!host && !c->ownBody)) {
            // Runs while c->host still names the old host, whose body holds the fixtures.
            DropFixtures(c);
            if (host && c->ownBody) {
                world.DestroyBody(c->ownBody);
                c->ownBody = nullptr;
            }
            c->host = host;
            c->builtVersion = 0;
        }
    }
    if (!affine.IsFinite()) {
        DropFixtures(c); // a broken transform must not reach the broad phase
        // Without this, a transform returning to its old place would match builtPlacement and the
        // collider would stay without fixtures.
        c->builtVersion = 0;
        return;
    }

    b2Body* body;
    BodyPlacement hostPlacement;
    if (c->host) {
        body = c->host->body;
        hostPlacement = {c->host->placedPosition, c->host->placedAngle};
    } else {
        BodyPlacement placement = PlacementOf(affine);
        if (!c->ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(placement.position);
            def.angle = placement.angle;
            c->ownBody = world.CreateBody(&def);
            c->ownPosition = placement.position;
            c->ownAngle = placement.angle;
        } else if (!NearlyEqual(placement, BodyPlacement{c->ownPosition, c->ownAngle})) {
            // Moving the body keeps the fixtures: the collider's placement relative to it stays
            // the same, so a plain move or turn ends at the check below without a build.
            c->ownBody->SetTransform(ToB2(placement.position), placement.angle);
            rays.Touch(c);
            c->ownPosition = placement.position;
            c->ownAngle = placement.angle;
        }
        body = c->ownBody;
        hostPlacement = {c->ownPosition, c->ownAngle};
    }
    Affine2 placement = RelativeTo(hostPlacement, affine);
    // A collider at x 3 on a host at x 2 sits at 1; when both move by 3 it still sits at 1 and
    // nothing is rebuilt. A new scale or a shift against the host does lead to a build.
    if (c->builtVersion == c->shapeVersion && NearlyEqual(placement, c->builtPlacement)) return;
    Build(c, body, placement);
}

void PhysicsWorld::DropFixtures(Collider2D* c) {
    if (c->fixtures.empty()) return;
    b2Body* body = c->host ? c->host->body : c->ownBody;
    if (body)
        for (auto* f : c->fixtures) body->DestroyFixture(f);
    c->fixtures.clear();
    rays.Touch(c);
    // Box2D recomputes the mass of a body that loses a fixture, so ApplyMass has to follow.
    if (c->host) c->host->ApplyMass();
}

// Replaces all fixtures of the collider with one for each part. The shapes can live on the stack,
// since CreateFixture copies them.
void PhysicsWorld::Build(Collider2D* c, b2Body* body, const Affine2& placement) {
    DropFixtures(c);
    parts.clear();
    Affine2 local = placement;
    c->BuildParts(local, parts);
    for (const ShapePart& part : parts) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2FixtureDef def;
        switch (part.kind) {
        case ShapePart::Kind::Circle:
            circle.m_p = ToB2(part.points[0]);
            circle.m_radius = part.radius;
            def.shape = &circle;
            break;
        case ShapePart::Kind::Polygon: {
            b2Vec2 corners[ShapePart::maxPoints];
            for (int i = 0; i < part.count; ++i) corners[i] = ToB2(part.points[static_cast<size_t>(i)]);
            polygon.Set(corners, part.count);
            def.shape = &polygon;
            break;
        }
        case ShapePart::Kind::Edge:
            edge.SetTwoSided(ToB2(part.points[0]), ToB2(part.points[1]));
            def.shape = &edge;
            break;
        }
        def.density = 1;
        def.friction = 0.4f;
        def.isSensor = c->triggerFlag;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixtures.push_back(body->CreateFixture(&def));
    }
    // Recorded even when there were no parts, so an empty collider is not built again at each
    // sync.
    c->builtPlacement = placement;
    c->builtVersion = c->shapeVersion;
    rays.Touch(c);
    ++c->builds;
    if (c->host) c->host->ApplyMass();
}

// Transforms moved by code go in first and the results are written back last. Sync and the gravity
// setting happen even for a step of no length.
void PhysicsWorld::Step(float dt) {
    Sync();
    world.SetGravity(ToB2(Physics2D::gravity));
    // Written this way round to turn away NaN as well, and to keep 1 / dt below finite for
    // ordinary steps.
    if (!(dt > 0)) return;
    // What the step may move: bodies awake before it, or woken by it (a body falls asleep only after
    // its last move, and one that sleeps throughout keeps its place).
    if (rays.Active())
        for (auto* rb : bodies)
            if (rb->body->IsAwake() || rb->hasMoveTarget) rays.Touch(rb->body);
    for (auto* rb : bodies) {
        if (!rb->hasMoveTarget) continue;
        b2Vec2 v = rb->body->GetLinearVelocity();
        // Gives the velocity that covers the way in one step: from x 2 to 3 with dt 0.02 it is 50.
        // Moving by velocity lets contacts respond on the way, which a teleport would not.
        rb->body->SetLinearVelocity((1.0f / dt) * (ToB2(rb->moveTarget) - rb->body->GetPosition()));
        rb->body->SetAwake(true);
        rb->moveTargetVelocity = FromB2(v);
    }
    world.Step(dt, 8, 3);
    if (rays.Active())
        for (auto* rb : bodies)
            if (rb->body->IsAwake()) rays.Touch(rb->body);

    for (auto* rb : bodies) {
        if (rb->hasMoveTarget) {
            rb->hasMoveTarget = false;
            // Puts the body exactly on its target wherever the solver left it, then gives back the
            // velocity it had before, so the move leaves no momentum behind.
            rb->body->SetTransform(ToB2(rb->moveTarget), rb->body->GetAngle());
            rb->body->SetLinearVelocity(ToB2(rb->moveTargetVelocity));
        }
        WriteBack(rb);
    }
}

// Copies a moved body to its transform. Static and disabled bodies are skipped, and so is a
// difference within float noise, which would otherwise mark the transform as moved.
void PhysicsWorld::WriteBack(Rigidbody2D* rb) {
    b2Body* body = rb->body;
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) return;
    BodyPlacement now{FromB2(body->GetPosition()), body->GetAngle()};
    if (NearlyEqual(now, BodyPlacement{rb->placedPosition, rb->placedAngle})) return;
    Transform* t = rb->transform();
    Vector3 old = t->position();
    t->SetPosition({now.position.x, now.position.y, old.z});
    // Only the turn since the last placement is applied, in front of the present rotation, so a
    // tilt or half turn about another axis survives. From 0.5 to 0.6 radians the object turns by
    // about 5.7 degrees.
    float turn = now.angle - rb->placedAngle;
    if (turn != 0) t->SetRotation(Quaternion::AngleAxis(turn * Mathf::Rad2Deg, {0, 0, 1}) * t->rotation());
    // The writes above may put the transform among the moved ones; with the new placement
    // recorded, the next SyncBody sees no difference and does not teleport or wake the body.
    rb->placedPosition = now.position;
    rb->placedAngle = now.angle;
}

} // namespace platform
