#pragma once

#include "platform/core/Component.h"

#include <string_view>

// The horizontal stretch of the world a level is played in. Levels differ in length while the level
// scene and its camera are shared, so the level hands its own bounds to the follow camera (and with
// them the player's walking range, which the camera's view sets).
class LevelCameraLimits : public platform::Component {
public:
    float limitLeft = -5;
    float limitRight = 50;

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
