#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/EnumNames.h"

#include <string_view>

namespace platform {
class GameObject;
}

// How an enemy notices its target: a fan of lines ahead of it, a circle or a box around a point, tested
// against the target layers. The last test's direction and fan are kept for debugging views.
class CheckTargetHelper : public platform::Component {
public:
    enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    platform::LayerMask targetLayer;
    platform::Ref<platform::GameObject> checkPoint; // the enemy itself when unset
    float detectDistance = 5;                       // reach of the look-ahead lines
    float width = 5;                                // height of the fan
    int numberLineCheck = 5;                        // intervals of the fan: one more line is cast
    float radius = 3;
    platform::Vector2 circleOffset; // its x side follows the direction
    platform::Vector2 size{5, 2};
    platform::Vector2 boxOffset; // its x side follows the direction
    int dir = 1;
    platform::Vector3 limitUp;                  // upper end of the last fan
    platform::Ref<platform::GameObject> target; // what the last test found

    bool CheckTarget(int direction);
    // The fan at a reach of its own, whatever the type; true at the first line that hits.
    bool CheckTargetManual(int direction, float customDistance);

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Vector3 Origin();
    // The fan's far centre for a direction; any direction but 1 looks left.
    platform::Vector3 FarEnd(platform::Vector3 origin, int direction, float distance) const;
    platform::Vector3 LineEnd(platform::Vector3 up, int index) const;
};

ENUM_NAMES(CheckTargetHelper::CheckTargetType, LookAHead, Circle, Box)
