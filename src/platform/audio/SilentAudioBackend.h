#pragma once

#include "platform/audio/AudioBackend.h"

namespace platform {

// Plays nothing, but lets voices end when their time is up, so headless runs and tests see the
// same playing/finished states as a real device would give.
class SilentAudioBackend final : public AudioBackend {
public:
    AudioBackendKind Kind() const override { return AudioBackendKind::Silent; }
    bool Start(AudioVoice&) override { return true; }
    void Apply(AudioVoice&) override {}
    void Halt(AudioVoice&) override {}
    bool IsSounding(const AudioVoice& voice) const override;
    float OutputVolume(const AudioVoice& voice) const override { return voice.volume; }
    bool OutputPaused(const AudioVoice& voice) const override { return voice.paused; }
};

} // namespace platform
