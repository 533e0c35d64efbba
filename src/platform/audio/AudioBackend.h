#pragma once

#include "platform/audio/AudioVoice.h"

namespace platform {

enum class AudioBackendKind { Mixer, Silent };

// What an output device does with voices. The AudioSystem keeps the voices, the channel
// settings and the call records; a back end only makes the voices heard (or not).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioBackendKind Kind() const = 0;
    // Starts the voice from its beginning with voice.volume and voice.paused; false if it cannot.
    virtual bool Start(AudioVoice& voice) = 0;
    // Applies a changed voice.volume / voice.paused to a started voice.
    virtual void Apply(AudioVoice& voice) = 0;
    virtual void Halt(AudioVoice& voice) = 0;
    // False once the voice has played to its end.
    virtual bool IsSounding(const AudioVoice& voice) const = 0;
    // The volume and pause state the output holds for the voice, as it reports them.
    virtual float OutputVolume(const AudioVoice& voice) const = 0;
    virtual bool OutputPaused(const AudioVoice& voice) const = 0;
    // Frees what finished voices and dropped clips left behind.
    virtual void Collect() {}
};

} // namespace platform
