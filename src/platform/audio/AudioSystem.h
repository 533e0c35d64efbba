#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioCall.h"
#include "platform/audio/AudioCallLog.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class AudioChannel;

// The process's audio output. Chooses the device's mix bus when a device opens and a silent back end
// otherwise; both keep voice timing and the call records, so headless runs behave like windowed ones.
// AudioChannels reach the system through Current(); without one they keep their settings and play nothing.
class AudioSystem {
public:
    enum class Mode { Auto, Silent };
    static constexpr int voiceLimit = 32;
    static constexpr std::size_t callLimit = 4096; // oldest records are dropped beyond this

    explicit AudioSystem(Mode mode = Mode::Auto);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    AudioBackendKind Backend() const { return backend->Kind(); }
    bool IsSilent() const { return Backend() == AudioBackendKind::Silent; }

    // Advances voice positions by real (unscaled) time and drops voices that have finished.
    void Update(float unscaledDeltaTime);

    // Holds every voice, e.g. while the window is minimised; channel pauses are kept apart.
    void PauseAll(bool paused);
    bool IsAllPaused() const { return allPaused; }
    // Holds every voice while something over the game has the sound to itself (a full-screen video);
    // kept apart from PauseAll, so a minimise and restore during the video does not give the sound back.
    void HoldForOverlay(bool held);
    bool IsHeldForOverlay() const { return overlayHeld; }

    const AudioCallLog& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    std::vector<AudioVoiceInfo> Voices();

private:
    friend class AudioChannel;

    struct ChannelState {
        std::string name;
        float volume = 1.0f;
        bool mute = false;
        bool paused = false;
    };

    // Requests of AudioChannel. A channel registers as it is made, so that its first sound in a running
    // level finds its state in place.
    void Register(const AudioChannel& channel);
    void Play(const AudioChannel& channel);
    void PlayOneShot(const AudioChannel& channel, const AudioClipPtr& clip, float volumeFactor);
    void Stop(const AudioChannel& channel);
    void StopMain(const AudioChannel& channel);
    void Refresh(const AudioChannel& channel);
    bool IsPlaying(int channel);
    double Position(int channel) const;
    void Release(int channel);

    ChannelState& Sync(const AudioChannel& channel);
    void StartVoice(AudioVoice voice);
    void ComputeState(AudioVoice& voice);
    void ApplyState(AudioVoice& voice);
    void Record(int channel, const std::string& clip, float volume, AudioCallKind kind);
    void Prune();
    void HaltWhere(int channel, bool mainOnly);

    std::unique_ptr<AudioBackend> backend;
    std::unordered_map<int, ChannelState> channels;
    std::vector<AudioVoice> voices; // in start order
    AudioCallLog calls{callLimit};
    int nextVoiceId = 1;
    bool allPaused = false;
    bool overlayHeld = false;
    bool isCurrent = false;
};

} // namespace platform
