#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ShapePart.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D collision shapes. A collider follows its object's world transform (position, turn about
// the depth axis, scale; mirrored objects mirror the shape) and takes part in queries and trigger contacts
// while its object is active and the collider enabled. The shape hangs on the nearest Rigidbody2D of the
// object or its parents; without one it is static.
class Collider2D : public Component {
public:
    void Describe(FieldVisitor& visitor) override;
    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return offsetValue; }
    void SetOffset(Vector2 value);
    bool isTrigger() const { return triggerFlag; }
    void SetIsTrigger(bool value);

    // World-space box around the shape as the transform stands now (also while disabled).
    Bounds bounds() const;
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 point) const;
    // Ties between equally good query results go to the collider created first.
    std::uint64_t creationOrder() const { return order; }

    // The outline in the space that `toSpace` maps the object's local space into.
    virtual void BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this whenever a field that shapes the outline changes.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class TriggerContacts;
    friend class RayGrid;

    Vector2 offsetValue;
    bool triggerFlag = false;
    std::uint64_t order;

    // Binding to the physics world, kept by PhysicsWorld.
    PhysicsWorld* world = nullptr;
    size_t worldIndex = 0;
    b2Body* ownBody = nullptr;   // static body of a collider without Rigidbody2D
    Rigidbody2D* host = nullptr; // the body the fixtures hang on otherwise
    std::vector<b2Fixture*> fixtures;
    Affine2 builtPlacement; // object space → body space the fixtures were built with
    float ownAngle = 0;     // placement of ownBody as last set
    Vector2 ownPosition;
    std::size_t ancestry = 0; // which parents the object had when the host was chosen
    bool queued = false;      // waits in the world's list of colliders to sync
    std::uint32_t shapeVersion = 1;
    std::uint32_t builtVersion = 0;
    std::uint32_t rayEntry = 0xFFFFFFFFu; // the world's ray grid files the collider here
    std::uint32_t rayWaiting = 0;         // 1 + its place in the ray grid's waiting list, 0 if not there
    std::uint32_t builds = 0; // grows with every new set of fixtures: the trigger pass sees a new shape
};

} // namespace platform
