#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Roster.h"

#include <optional>
#include <string_view>

namespace platform {
class Text;
}

// The rocket button: a rocket strike for `price` coins. A UI button on the same object is bound to it at
// start (scene files may bind other controls through the hook of the same name); keyboard and controller
// players press the device button "Rocket", which buys in the same way while the level is being played.
class RocketBtn : public platform::Component, public platform::Roster<RocketBtn> {
public:
    platform::Ref<platform::Text> priceTxt;
    int price = 0;

    // Calls the strike when the saved coins cover the price and then charges it; otherwise the
    // not-enough-coins sound.
    void FireRocket();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
