#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

#include <cstdint>
#include <string_view>

namespace platform {
class Camera;
}

// Lets the player pan the view sideways by dragging a finger (or the mouse) across the screen, within
// horizontal limits. Dragging left moves the view right. The view eases towards where the drag points.
class CameraController : public platform::Component {
public:
    float limitLeft = -6;
    float limitRight = 1000;
    float moveSpeed = 2;
    float distanceScale = 1; // world units per hundred screen pixels
    float beginX = 0;        // finger x (screen pixels) when the drag began
    float beginCamreaPosX = 0;
    bool isDragging = false;
    platform::Vector3 target{-1, 0, 0};
    bool allowWorking = false;

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine BeginWorkingCo();
    void ReadDrag();
    float ClampX(float x) const;
    platform::Camera* ViewCamera() const;

    std::int64_t dragPointer = 0;
};
