#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class Text;
class UiImage;
} // namespace platform

// The boss's presence on screen: while a boss fights, from the moment it walks in until it falls, its
// name and a wide health bar stand across the top of the playing display. The boss's own small bar over
// its head stays away meanwhile, so the one bar reads at a glance and none sits under the HUD.
class BossHealthBar : public platform::Component {
public:
    platform::Ref<platform::GameObject> panel; // the name and the bar, shown while a boss fights
    platform::Ref<platform::Text> nameTxt;
    platform::Ref<platform::UiImage> fill; // a horizontally filled image

    // Whether a boss's bar is shown.
    bool Fighting() const { return fighting; }

    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool fighting = false;
};
