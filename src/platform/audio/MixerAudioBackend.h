#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform {

// SDL_mixer output: every voice gets a Mix channel of its own, so channel volume, mute and pause
// act per voice and one-shots overlap freely.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; null (and the reason in error) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(int voiceCount, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    AudioBackendKind Kind() const override { return AudioBackendKind::Mixer; }
    bool Start(AudioVoice& voice) override;
    void Apply(AudioVoice& voice) override;
    void Halt(AudioVoice& voice) override;
    bool IsSounding(const AudioVoice& voice) const override;
    float OutputVolume(const AudioVoice& voice) const override;
    bool OutputPaused(const AudioVoice& voice) const override;
    void Collect() override;

    std::string Description() const; // driver and format, for the log

private:
    struct Chunk {
        std::weak_ptr<AudioClip> clip;
        std::vector<unsigned char> pcm; // device format; Mix_QuickLoad_RAW does not own it
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend(int frequency, unsigned short format, int channels, int voiceCount);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int FreeSlot() const;

    int frequency;
    unsigned short format;
    int channels;
    std::vector<int> slotOwner; // voice id per Mix channel, 0 when free
    std::unordered_map<const AudioClip*, Chunk> chunks;
};

} // namespace platform
