#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class Text;
class UiImage;
} // namespace platform

// The player's health in the playing display, always shown: a bar that empties from the right and turns
// from green through amber to red as health runs low, and the health left as a number.
class PlayerHealthHud : public platform::Component {
public:
    platform::Ref<platform::UiImage> fill; // a horizontally filled image
    platform::Ref<platform::Text> valueTxt;
    platform::Color healthy = platform::Color::FromRgb(0x72c04a);
    platform::Color hurt = platform::Color::FromRgb(0xffc531);   // below half
    platform::Color danger = platform::Color::FromRgb(0xe5414e); // below a quarter

    // The share of full health shown, 0..1 (1 when the level has no player).
    float Shown() const { return shown; }

    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    float shown = 1;
};
