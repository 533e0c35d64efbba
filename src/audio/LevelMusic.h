#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <string_view>

// Lets a level template choose the music of the scene it is placed in: each page of the map has its
// own tune, while the level scene itself is shared by every level.
class LevelMusic : public platform::Component {
public:
    platform::AudioClipPtr music;

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
