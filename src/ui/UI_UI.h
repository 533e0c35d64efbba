#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class Text;
class UiImage;
} // namespace platform

// The playing display: coins, rounds left in the gun in hand and its icon, and the next-weapon button.
class UI_UI : public platform::Component {
public:
    platform::Ref<platform::UiImage> gunIcon;
    platform::Ref<platform::Text> bulletLeft;
    platform::Ref<platform::Text> coinTxt;

    void NextGun();

    void Awake() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
