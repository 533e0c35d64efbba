#pragma once

#include "platform/core/Component.h"

#include <string_view>

// Fades its canvas group in from clear when the object starts (the logo coming up).
class LogoFadeIn : public platform::Component {
public:
    float duration = 0.8f;

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
