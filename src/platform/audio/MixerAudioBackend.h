#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixBus.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The audio device: every voice goes into the game's own mix bus (MixBus), which the device pulls
// from on its callback. Voices read their clip's samples where they are, so a clip is in memory once;
// a clip is rendered when a voice first starts it, never on the device's thread. A sound effect renders
// on the caller's thread and sounds at once. A looping clip (music, tens of milliseconds to render) renders
// on a thread of its own and joins the bus at the first Collect after it is ready, so a scene's first
// frame does not wait for its music; until then the voice counts as sounding and takes volume and pause.
//
// Without threads (a browser build), open with Pull::MainThread: nothing runs on a callback, and
// Collect (called by AudioSystem::Update once a frame) mixes what the device is about to need and
// queues it.
class MixerAudioBackend final : public AudioBackend {
public:
    enum class Pull { Callback, MainThread };

    // Opens the default audio device; null (and the reason in error) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(int voiceCount, std::string& error,
                                                   Pull pull = Pull::Callback);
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
    // A looping voice whose clip is being rendered: what the bus is to start it with once it is ready.
    struct PendingStart {
        int id;
        AudioClipPtr clip;
        float volume;
        bool paused;
        bool loop;
        std::future<void> rendering;
    };

    MixerAudioBackend(std::uint32_t device, int frequency, int bufferFrames, int voiceCount, Pull pull);
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    PendingStart* FindPending(int id);
    const PendingStart* FindPending(int id) const;
    void StartReadyVoices();

    std::uint32_t device;
    int frequency;
    int bufferFrames;
    int voiceCount;
    Pull pull;
    int sounding = 0;
    MixBus bus;
    std::unique_ptr<float[]> block; // main-thread pulls mix into it
    std::vector<PendingStart> pending;
    std::vector<std::future<void>> abandoned; // renders of voices halted before they were ready
};

} // namespace platform
