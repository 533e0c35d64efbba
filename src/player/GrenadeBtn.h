#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Roster.h"

#include <optional>
#include <string_view>

namespace platform {
class Text;
}

// The grenade button: a grenade for `price` coins. A UI button on the same object is bound to it at start
// (scene files may bind other controls through the hook of the same name); keyboard and controller players
// press the device button "Grenade", which buys in the same way while the level is being played.
class GrenadeBtn : public platform::Component, public platform::Roster<GrenadeBtn> {
public:
    platform::Ref<platform::Text> priceTxt;
    int price = 0;

    // Throws when the saved coins cover the price and then charges it; otherwise the not-enough-coins sound.
    void ThrowGrenade();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
