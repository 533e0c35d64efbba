#pragma once

#include "platform/audio/AudioClip.h"

namespace platform {

// One clip sounding on a channel: the channel's own clip or one of its one-shots.
// The voice holds its clip so that a clip slot emptied while it plays cannot pull the samples away.
struct AudioVoice {
    int id = 0;
    int channel = 0;
    AudioClipPtr clip;
    bool loop = false;
    bool oneShot = false;
    float factor = 1.0f;   // one-shot factor on top of the channel volume
    double position = 0.0; // seconds since the start, growing past the length when looped
    float volume = 0.0f;   // the volume last applied, after mute
    bool paused = false;   // the pause last applied (channel or global)
    int slot = -1;         // back-end channel that plays it, if any
};

} // namespace platform
