#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "player/ICanCollect.h"

#include <string_view>

// A coin lying in the level. Its value goes into the saved balance the moment it is picked up, so a level
// that is lost or quit still keeps it. Coins are pooled: collecting only switches the coin off, and the
// drop spawner hands it out again with a new value.
class CoinItem : public platform::Component, public ICanCollect {
public:
    int rewarded = 5;
    platform::AudioClipPtr sound;

    // The value of the next pick-up (set by whoever drops the coin).
    void Init(int value) { rewarded = value; }
    void Collect() override;

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
