#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"

// Ray start points at the corners of the body's box, inset by the skin.
struct RaycastOrigins {
    platform::Vector2 topLeft;
    platform::Vector2 topRight;
    platform::Vector2 bottomLeft;
    platform::Vector2 bottomRight;
};

// Keeps the ray origins of a box-shaped body and the spacing between its parallel rays.
class RaycastController : public platform::Component {
public:
    // Rays start this far inside the box, so a body flush against a wall still hits it; every distance
    // correction takes it off again.
    static constexpr float skinWidth = 0.015f;

    platform::LayerMask collisionMask;
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    platform::Ref<platform::BoxCollider2D> boxcollider; // the object's own box when left unset
    bool disableBoxColliderOnStart = false;             // its bounds are still read
    RaycastOrigins raycastOrigins;

    void Awake() override;
    void Start() override;

    void CalculateRaySpacing();
    void UpdateRaycastOrigins();

protected:
    // The box the rays are laid out on; found on the object if nobody set one.
    platform::BoxCollider2D* Box();
    platform::Bounds SkinBounds();
};
