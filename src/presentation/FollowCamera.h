#pragma once

#include "platform/core/Component.h"

#include <string_view>

// Keeps a decoration (a backdrop) in front of the camera on the chosen axes, after the camera has moved.
class FollowCamera : public platform::Component {
public:
    bool followX = true;
    bool followY = false;

    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
