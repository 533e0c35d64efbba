#pragma once

#include <string>

namespace platform {

enum class AudioCallKind { Play, OneShot, Stop };

// One playback request as the audio system received it; tests and headless checks read these.
struct AudioCall {
    int channel = 0;         // AudioChannel::Id()
    std::string channelName; // AudioChannel::Name()
    std::string clip;        // clip name, empty when a Stop found no clip
    float volume = 0.0f;     // what the request is heard at: channel volume x factor, 0 when muted
    AudioCallKind kind = AudioCallKind::Play;
};

// A voice as the output holds it right now.
struct AudioVoiceInfo {
    int channel = 0;
    std::string clip;
    bool oneShot = false;
    bool loop = false;
    float volume = 0.0f; // read back from the output (the gain the mix bus applies)
    bool paused = false; // read back from the output
    double position = 0.0;
};

} // namespace platform
