#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>

// The player's blade: how hard and how often it strikes, where the blow lands and the animation set the
// character plays while holding it.
class PlayerMeleeWeapon : public platform::Component {
public:
    std::string animationOverride; // animation set while the blade is in hand ("Guns/Knife")
    float damage = 50;
    float rate = 1;           // seconds between blows
    float radiusCheck = 1;    // reach around checkPoint
    float delayToSync = 0.2f; // from the swing to the moment the blade lands in the animation
    platform::Ref<platform::GameObject> checkPoint;
    platform::AudioClipPtr soundSwap;
    platform::AudioClipPtr soundAttack;
    float lastAttackTime = -999;

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
