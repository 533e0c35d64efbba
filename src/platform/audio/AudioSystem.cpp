/*
 * Keeps the list of sounding voices and tells a back end what to do with each. A channel's play,
 * stop and refresh requests first copy its settings into a state kept by channel id; a voice's
 * volume and pause are then worked out from that state and the two global holds, and passed on.
 * Update moves the voices' clocks, drops finished voices and gives the back end its turn, so it
 * has to be called regularly. Voices stay in start order, which is how the oldest one-shot is
 * found when places run out.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Set by the first system and cleared by that system's destructor alone.
AudioSystem* current = nullptr;

} // namespace

AudioSystem::AudioSystem(Mode mode) {
    voices.reserve(voiceLimit); // never more: the oldest one-shot gives way
    if (current) {
        // One device per process; a second system must not close it under the first.
        Log::Error("audio: an audio system is already running; this one stays silent");
        backend = std::make_unique<SilentAudioBackend>();
        // Leaves before current and isCurrent are set, so destroying this system does not clear
        // the first one's pointer.
        return;
    }
    if (mode == Mode::Silent) {
        backend = std::make_unique<SilentAudioBackend>();
        Log::Info("audio: silent output (no audio device is used)");
    } else {
        std::string error;
#ifdef __EMSCRIPTEN__
        // A browser build has no threads: the bus is mixed and queued once a frame from Update.
        constexpr auto pull = MixerAudioBackend::Pull::MainThread;
#else
        constexpr auto pull = MixerAudioBackend::Pull::Callback;
#endif
        auto mixer = MixerAudioBackend::Open(voiceLimit, error, pull);
        if (mixer) {
            Log::Info("audio: " + mixer->Description());
            backend = std::move(mixer);
        } else {
            backend = std::make_unique<SilentAudioBackend>();
            Log::Warning("audio: no audio device (" + error + "); sound is silent");
        }
    }
    current = this;
    isCurrent = true;
}

AudioSystem::~AudioSystem() {
    for (auto& voice : voices) backend->Halt(voice);
    voices.clear();
    if (isCurrent) current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

void AudioSystem::Update(float unscaledDeltaTime) {
    // A negative or NaN delta counts as zero, so positions never run backwards.
    const double dt = std::max(0.0f, unscaledDeltaTime);
    for (auto& voice : voices)
        if (!voice.paused) voice.position += dt;
    // Positions move first, so a back end that judges a voice by its position sees this frame's
    // time.
    Prune();
    backend->Collect();
}

void AudioSystem::PauseAll(bool paused) {
    if (allPaused == paused) return;
    allPaused = paused;
    // The holds and the channel's own pause are combined again for each voice, so lifting one
    // leaves a voice paused while another stands.
    for (auto& voice : voices) ApplyState(voice);
}

void AudioSystem::HoldForOverlay(bool held) {
    if (overlayHeld == held) return;
    overlayHeld = held;
    for (auto& voice : voices) ApplyState(voice);
}

std::vector<AudioVoiceInfo> AudioSystem::Voices() {
    Prune();
    std::vector<AudioVoiceInfo> list;
    list.reserve(voices.size());
    for (const auto& voice : voices)
        list.push_back({voice.channel, voice.clip->Name(), voice.oneShot, voice.loop,
                        backend->OutputVolume(voice), backend->OutputPaused(voice), voice.position});
    return list;
}

void AudioSystem::Register(const AudioChannel& channel) {
    Sync(channel);
}

// Creates the state on first sight of an id. The reference stays good while other channels are
// added, until Release erases this entry.
AudioSystem::ChannelState& AudioSystem::Sync(const AudioChannel& channel) {
    auto& state = channels[channel.Id()];
    state.name = channel.Name();
    state.volume = channel.Volume();
    state.mute = channel.Mute();
    state.paused = channel.IsPaused();
    return state;
}

// Mute wins over volume, and the product is held to 0..1: a channel at 0.5 with factor 1.5 gives
// 0.75, one at 0.8 gives 1.2 and so 1.
void AudioSystem::ComputeState(AudioVoice& voice) {
    const auto& state = channels[voice.channel];
    voice.volume = state.mute ? 0.0f : std::clamp(state.volume * voice.factor, 0.0f, 1.0f);
    voice.paused = state.paused || allPaused || overlayHeld;
}

void AudioSystem::ApplyState(AudioVoice& voice) {
    ComputeState(voice);
    backend->Apply(voice);
}

// The name comes from the stored state, so the channel must have been synced before; an unknown id
// would gain an empty entry here.
void AudioSystem::Record(int channel, const std::string& clip, float volume, AudioCallKind kind) {
    calls.push_back(channel, channels[channel].name, clip, volume, kind);
}

void AudioSystem::Play(const AudioChannel& channel) {
    Sync(channel);
    // Comes before the clip check: playing an empty slot still ends the channel's previous clip.
    // One-shots ring on.
    HaltWhere(channel.Id(), true);
    const auto& clip = channel.Clip();
    if (!IsPlayable(clip)) return;
    AudioVoice voice;
    voice.channel = channel.Id();
    voice.clip = clip;
    voice.loop = channel.Loop();
    StartVoice(std::move(voice));
}

void AudioSystem::PlayOneShot(const AudioChannel& channel, const AudioClipPtr& clip, float volumeFactor) {
    Sync(channel);
    if (!IsPlayable(clip)) return;
    AudioVoice voice;
    voice.channel = channel.Id();
    voice.clip = clip;
    voice.oneShot = true;
    // NaN would pass straight through the later clamp, so a factor that is not finite becomes 0.
    // Such a voice still starts and is recorded, only unheard.
    voice.factor = std::isfinite(volumeFactor) ? std::max(0.0f, volumeFactor) : 0.0f;
    StartVoice(std::move(voice));
}

void AudioSystem::StartVoice(AudioVoice voice) {
    // Finished voices free their places first, so a live one-shot is not cut without need.
    Prune();
    if (static_cast<int>(voices.size()) >= voiceLimit) {
        // Out of voices: the oldest one-shot has mostly faded by now, the music never has.
        auto oldest =
            std::find_if(voices.begin(), voices.end(), [](const AudioVoice& v) { return v.oneShot; });
        // Only channels' own clips are left, so the new sound is dropped without a record.
        if (oldest == voices.end()) return;
        backend->Halt(*oldest);
        voices.erase(oldest);
    }
    voice.id = nextVoiceId++;
    // The back end starts the voice with the volume and pause set here, so this must precede
    // Start.
    ComputeState(voice);
    if (!backend->Start(voice)) return;
    // Recorded only once the back end has accepted the voice, and before the move below empties
    // its clip pointer.
    Record(voice.channel, voice.clip->Name(), voice.volume,
           voice.oneShot ? AudioCallKind::OneShot : AudioCallKind::Play);
    voices.push_back(std::move(voice));
}

void AudioSystem::Stop(const AudioChannel& channel) {
    Sync(channel);
    HaltWhere(channel.Id(), false);
    // A stop is recorded even if nothing was sounding, with an empty name when the channel has no
    // clip.
    Record(channel.Id(), channel.Clip() ? channel.Clip()->Name() : std::string(), 0.0f, AudioCallKind::Stop);
}

void AudioSystem::StopMain(const AudioChannel& channel) {
    HaltWhere(channel.Id(), true);
}

void AudioSystem::Refresh(const AudioChannel& channel) {
    Sync(channel);
    for (auto& voice : voices)
        if (voice.channel == channel.Id()) ApplyState(voice);
}

bool AudioSystem::IsPlaying(int channel) {
    Prune();
    return std::any_of(voices.begin(), voices.end(),
                       [&](const AudioVoice& v) { return v.channel == channel; });
}

// Looks at the channel's own clip only. A loop wraps: 130 s into a 60 s clip reads 10 s. Without a
// loop the position stops at the length.
double AudioSystem::Position(int channel) const {
    for (const auto& voice : voices) {
        if (voice.channel != channel || voice.oneShot) continue;
        const double length = voice.clip->Length();
        if (voice.loop && length > 0.0) return std::fmod(voice.position, length);
        return std::min(voice.position, length);
    }
    return 0.0;
}

void AudioSystem::Release(int channel) {
    // Voices go before the state: one left behind would recreate the entry with default settings
    // when next applied.
    HaltWhere(channel, false);
    channels.erase(channel);
}

void AudioSystem::HaltWhere(int channel, bool mainOnly) {
    // The predicate runs once for each voice, so each match is halted once, and the survivors keep
    // their start order.
    std::erase_if(voices, [&](AudioVoice& voice) {
        if (voice.channel != channel || (mainOnly && voice.oneShot)) return false;
        backend->Halt(voice);
        return true;
    });
}

void AudioSystem::Prune() {
    std::erase_if(voices, [&](AudioVoice& voice) {
        if (backend->IsSounding(voice)) return false;
        // A voice that ended by itself is halted too, because the mixer back end keeps its place
        // counted until Halt.
        backend->Halt(voice);
        return true;
    });
}

} // namespace platform
