#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/ICanCollect.h"

#include <string_view>

class GunTypeID;

// A gun lying in the level. The player carries it for the rest of this level (or has it refilled when it
// is carried already) and takes it in hand. The armoury matches guns by their id, so the gun named here
// may be a copy held by the pickup itself. Used once.
class CollectGunItem : public platform::Component, public ICanCollect {
public:
    platform::Ref<GunTypeID> gunTypeID;
    platform::AudioClipPtr soundCollect;

    void Collect() override;

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
