/*
 * Holds a body's settings and forwards them to its Box2D body while it has one. The body exists
 * from PhysicsWorld::Add to Remove, which enabling and disabling call; outside that span the
 * fields keep the settings, velocity and pending forces for the next Add. Getters for motion
 * prefer the live body, and those for position and rotation sync the world first. Angles are
 * degrees at the interface and radians inside.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PropertyField.h"
#include "platform/resources/ComponentRegistry.h"

#include <cmath>

namespace platform {

Rigidbody2D::~Rigidbody2D() {
    // The world's lists and the Box2D body's user data point at this object, so they must let go
    // before it is freed.
    if (world) world->Remove(this);
}

void Rigidbody2D::OnEnable() {
    // Without a current world the component stays unattached until a PhysicsSystem is created and
    // collects it.
    if (auto* w = PhysicsWorld::Current()) w->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (world) world->Remove(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    if (type == value) return;
    type = value;
    if (!body) return;
    body->SetType(value == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                  : value == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
    // SetType makes Box2D recompute the mass from density, so the set mass has to be applied
    // again.
    ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
    return body ? FromB2(body->GetLinearVelocity()) : linearVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    // While a body exists its own velocity is the valid one; the field is refreshed from it on
    // removal.
    linearVelocity = value;
    if (body) body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    return (body ? body->GetAngularVelocity() : spin) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    spin = degreesPerSecond * Mathf::Deg2Rad;
    if (body) body->SetAngularVelocity(spin);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravity = value;
    if (body) {
        body->SetGravityScale(value);
        // A sleeping body would not notice the new gravity, as SetGravityScale does not wake it.
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    simulatedFlag = value;
    if (body) body->SetEnabled(value);
}

void Rigidbody2D::SetMass(float value) {
    // Zero, negative, infinite and NaN values leave the old mass in place, so the division by
    // massValue in AddForce stays defined.
    if (!(value > 0) || !std::isfinite(value)) return;
    massValue = value;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float value) {
    linearDrag = value;
    if (body) body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    rotationDrag = value;
    if (body) body->SetAngularDamping(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    rotationFrozen = value;
    if (body) {
        body->SetFixedRotation(value);
        ApplyMass();
    }
}

Vector2 Rigidbody2D::position() const {
    // A transform moved by code since the last step reaches the body here, so the answer is not
    // out of date.
    if (world) world->Sync();
    return body ? FromB2(body->GetPosition()) : Vector2(transform()->position());
}

float Rigidbody2D::rotation() const {
    if (world) world->Sync();
    return (body ? body->GetAngle() : placedAngle) * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (type != RigidbodyType2D::Dynamic) return;
    // An impulse changes velocity at once: 6 on a mass of 2 adds 3. A force without a body is
    // summed up and handed over by PhysicsWorld::Add.
    if (mode == ForceMode2D::Impulse) {
        if (body)
            body->ApplyLinearImpulseToCenter(ToB2(force), true);
        else
            linearVelocity += force / massValue;
        return;
    }
    if (body)
        body->ApplyForceToCenter(ToB2(force), true);
    else
        pendingForce += force;
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (world) world->Sync(); // the body's axes are its transform's, turned since the last step or not
    float angle = body ? body->GetAngle() : placedAngle;
    float c = std::cos(angle), s = std::sin(angle);
    // Turns the force from the body's axes to the world's: at a quarter turn (1, 0) becomes (0,
    // 1).
    AddForce({c * force.x - s * force.y, s * force.x + c * force.y}, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (type != RigidbodyType2D::Dynamic || rotationFrozen) return;
    if (mode == ForceMode2D::Impulse) {
        if (body) body->ApplyAngularImpulse(torque, true);
        return;
    }
    if (body)
        body->ApplyTorque(torque, true);
    else
        pendingTorque += torque;
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (type == RigidbodyType2D::Static) return;
    // Only noted here; the next PhysicsWorld::Step carries it out, and a later call before that
    // replaces the target.
    hasMoveTarget = true;
    moveTarget = target;
}

void Rigidbody2D::Stop() {
    linearVelocity = {};
    spin = 0;
    pendingForce = {};
    pendingTorque = 0;
    hasMoveTarget = false;
    // Returns early if the body is kinematic already, and the type change alone does not clear a
    // velocity, hence the explicit zeros below.
    SetBodyType(RigidbodyType2D::Kinematic);
    if (!body) return;
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
}

// Box2D derives mass from fixture density; the game gives each body a mass of its own instead. The
// shapes keep deciding the centre and how the inertia is spread.
void Rigidbody2D::ApplyMass() {
    if (!body || body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    body->GetMassData(&data);
    // Two unit squares at density 1 weigh 2; with a set mass of 5 the scale is 2.5 for mass and
    // inertia alike. Applying it again gives a scale of 1, so repeated calls do no harm.
    if (data.mass > 0) {
        float scale = massValue / data.mass;
        data.I *= scale;
        data.mass = massValue;
    } else {
        data.mass = massValue;
        data.center.SetZero();
        data.I = massValue / 6.0f; // a unit square's
    }
    if (rotationFrozen || !(data.I > data.mass * b2Dot(data.center, data.center))) data.I = 0;
    body->SetMassData(&data);
}

REGISTER_COMPONENT(Rigidbody2D);

void Rigidbody2D::Describe(FieldVisitor& v) {
    // Each setter runs only if the visitor changed the value, so visiting for reading does not
    // disturb the body.
    DescribeProperty<RigidbodyType2D>(
        v, "bodyType", [this] { return bodyType(); }, [this](RigidbodyType2D x) { SetBodyType(x); });
    DescribeProperty<float>(
        v, "gravityScale", [this] { return gravityScale(); }, [this](float x) { SetGravityScale(x); });
    DescribeProperty<float>(
        v, "mass", [this] { return mass(); }, [this](float x) { SetMass(x); });
    DescribeProperty<float>(
        v, "drag", [this] { return drag(); }, [this](float x) { SetDrag(x); });
    DescribeProperty<float>(
        v, "angularDrag", [this] { return angularDrag(); }, [this](float x) { SetAngularDrag(x); });
    DescribeProperty<bool>(
        v, "freezeRotation", [this] { return freezeRotation(); }, [this](bool x) { SetFreezeRotation(x); });
    DescribeProperty<bool>(
        v, "simulated", [this] { return simulated(); }, [this](bool x) { SetSimulated(x); });
}

} // namespace platform
