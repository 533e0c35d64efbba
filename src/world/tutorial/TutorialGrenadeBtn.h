#pragma once

#include "platform/core/Component.h"

#include <string_view>

// The guided level's grenade button: the throw of a level, without the price, so learning costs no coins.
// A UI button on the same object is bound to it; keyboard and controller players press the device button
// "Grenade".
class TutorialGrenadeBtn : public platform::Component {
public:
    void ThrowGrenade();

    void Awake() override;
    void Start() override;
    void Update() override;
    std::string_view TypeName() const override;
};
