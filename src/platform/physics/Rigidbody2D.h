#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/resources/EnumNames.h"

class b2Body;

namespace platform {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
ENUM_NAMES(RigidbodyType2D, Dynamic, Kinematic, Static);

// A simulated body. Dynamic bodies fall, collide and spin, and their object follows them after each
// physics step; kinematic bodies move only by velocity or by their transform; static ones stay put.
// Colliders on the object and its children hang on the body. Values set before the physics world exists
// are kept and applied when it picks the body up.
class Rigidbody2D : public Component {
public:
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D value);
    bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) {
        SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float value);
    // An unsimulated body and its colliders leave the physics world (no contacts, no query hits).
    bool simulated() const { return simulatedFlag; }
    void SetSimulated(bool value);
    float mass() const { return massValue; }
    void SetMass(float value);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationDrag; }
    void SetAngularDrag(float value);
    bool freezeRotation() const { return rotationFrozen; }
    void SetFreezeRotation(bool value);

    Vector2 position() const;
    float rotation() const; // degrees

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The force is given in the body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches `target` at the end of the next physics step, pushing what it meets on the way.
    void MovePosition(Vector2 target);
    // Halts the body where it is and hands it to its transform: velocities zero, pending moves dropped,
    // and kinematic from now on, so neither gravity nor contacts move it again.
    void Stop();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void ApplyMass();

    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    Vector2 linearVelocity;
    float spin = 0; // radians per second
    float gravity = 1;
    bool simulatedFlag = true;
    float massValue = 1;
    float linearDrag = 0;
    float rotationDrag = 0.05f;
    bool rotationFrozen = false;
    Vector2 pendingForce;
    float pendingTorque = 0;
    bool hasMoveTarget = false;
    Vector2 moveTarget;
    Vector2 moveTargetVelocity; // the velocity to restore once the move is done

    // Binding to the physics world, kept by PhysicsWorld.
    PhysicsWorld* world = nullptr;
    size_t worldIndex = 0;
    b2Body* body = nullptr;
    Vector2 placedPosition; // placement as last set or written back
    float placedAngle = 0;
    bool queued = false; // waits in the world's list of bodies to sync
};

} // namespace platform
