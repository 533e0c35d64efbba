#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <string_view>

// A shell fired high (a pooled copy): it sounds its launch in its first frame of flight, and bursts where it
// comes down instead of falling on past the walking band. Once on its way down and offsetBurstY below the
// height it was fired from, its projectile is ended as if shot (an exploding projectile then leaves its
// explosion there).
class LobbedShell : public platform::Component {
public:
    float offsetBurstY = -1.2f;
    platform::AudioClipPtr soundLaunch;
    float soundLaunchVolume = 0.8f;

    void OnEnable() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    float beginY = 0;
    float lastY = 0;
    bool launchSounded = false;
};
