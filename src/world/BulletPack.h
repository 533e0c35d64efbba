#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "player/ICanCollect.h"

#include <string_view>

// An ammunition box: every carried gun gains the same amount, each up to its own magazine size. Used once.
class BulletPack : public platform::Component, public ICanCollect {
public:
    int amount = 30;
    platform::AudioClipPtr sound;

    void Collect() override;

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
