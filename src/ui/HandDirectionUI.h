#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

// The hand pointer shown after a cleared wave, pointing the way to the helicopter.
class HandDirectionUI : public platform::Component {
public:
    platform::Ref<platform::GameObject> leftHand;
    platform::Ref<platform::GameObject> rightHand;

    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
