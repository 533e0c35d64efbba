#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

// Holds a named virtual button ("Shoot", "Melee") down while the UI button on the same object is pressed,
// so a thumb on the screen plays exactly what the key or pad button of that name plays.
class OnScreenButton : public platform::Component {
public:
    std::string buttonName = "Shoot";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool registered = false;
};
