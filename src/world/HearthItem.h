#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "player/ICanCollect.h"

#include <string_view>

// A heart that heals the player, never past full health. Used once.
class HearthItem : public platform::Component, public ICanCollect {
public:
    int amount = 30;
    platform::AudioClipPtr sound;

    void Collect() override;

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
