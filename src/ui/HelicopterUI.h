#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

// Edge arrows towards the helicopter once it is out of sight.
class HelicopterUI : public platform::Component {
public:
    platform::Ref<platform::GameObject> helicopterLeft;
    platform::Ref<platform::GameObject> helicopterRight;

    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
