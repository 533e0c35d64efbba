#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>

namespace platform {
namespace {

// Holds the device's callback off while the main thread changes the bus.
class BusLock {
public:
    explicit BusLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
    ~BusLock() { SDL_UnlockAudioDevice(device); }
    BusLock(const BusLock&) = delete;
    BusLock& operator=(const BusLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int voiceCount, std::string& error, Pull pull) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // 1024 frames keeps a shot within ~25 ms of its button press without risking underruns. The bus
    // mixes in float at 44.1 kHz stereo; SDL converts to whatever the hardware takes.
    SDL_AudioSpec want{};
    want.freq = AudioClip::defaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull == Pull::Callback ? &MixerAudioBackend::Fill : nullptr;
    SDL_AudioSpec have{};
    // The callback needs the back end's address before the device opens; the device starts paused.
    std::unique_ptr<MixerAudioBackend> backend(
        new MixerAudioBackend(0, want.freq, want.samples, voiceCount, pull));
    want.userdata = backend.get();
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        backend.reset(); // it holds no device
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device = device;
    backend->bufferFrames = have.samples > 0 ? have.samples : want.samples;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

MixerAudioBackend::MixerAudioBackend(std::uint32_t device, int frequency, int bufferFrames, int voiceCount,
                                     Pull pull)
    : device(device), frequency(frequency), bufferFrames(bufferFrames), voiceCount(voiceCount), pull(pull),
      bus(frequency) {}

MixerAudioBackend::~MixerAudioBackend() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device); // waits for a callback that is running
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& backend = *static_cast<MixerAudioBackend*>(self);
    backend.bus.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

std::string MixerAudioBackend::Description() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("mix bus on '") + (driver ? driver : "?") + "', " + std::to_string(frequency) +
           " Hz f32 x2, " + std::to_string(voiceCount) + " voices" +
           (pull == Pull::MainThread ? ", mixed on the main thread" : "");
}

bool MixerAudioBackend::Start(AudioVoice& voice) {
    if (sounding >= voiceCount || !IsPlayable(voice.clip)) return false;
    if (voice.loop && pull == Pull::Callback && !voice.clip->IsRendered()) {
        pending.push_back({voice.id, voice.clip, voice.volume, voice.paused, voice.loop,
                           std::async(std::launch::async, [clip = voice.clip] { clip->Samples(); })});
    } else {
        voice.clip->Samples(); // rendered here, on the caller's thread, before the device can read it
        BusLock lock(device);
        bus.Start(voice.id, voice.clip, voice.volume, voice.paused, voice.loop);
    }
    voice.slot = voice.id;
    ++sounding;
    return true;
}

MixerAudioBackend::PendingStart* MixerAudioBackend::FindPending(int id) {
    for (auto& start : pending)
        if (start.id == id) return &start;
    return nullptr;
}

const MixerAudioBackend::PendingStart* MixerAudioBackend::FindPending(int id) const {
    for (const auto& start : pending)
        if (start.id == id) return &start;
    return nullptr;
}

void MixerAudioBackend::StartReadyVoices() {
    const auto ready = [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    for (auto it = pending.begin(); it != pending.end();) {
        if (!ready(it->rendering)) {
            ++it;
            continue;
        }
        {
            BusLock lock(device);
            bus.Start(it->id, it->clip, it->volume, it->paused, it->loop);
        }
        it = pending.erase(it);
    }
    std::erase_if(abandoned, ready);
}

void MixerAudioBackend::Apply(AudioVoice& voice) {
    if (voice.slot < 0) return;
    if (PendingStart* start = FindPending(voice.id)) {
        start->volume = voice.volume;
        start->paused = voice.paused;
        return;
    }
    BusLock lock(device);
    bus.Set(voice.id, voice.volume, voice.paused);
}

void MixerAudioBackend::Halt(AudioVoice& voice) {
    if (voice.slot < 0) return;
    if (PendingStart* start = FindPending(voice.id)) {
        // The render goes on to its end (the clip may be asked for again); nobody waits for it here.
        abandoned.push_back(std::move(start->rendering));
        pending.erase(pending.begin() + (start - pending.data()));
    } else {
        BusLock lock(device);
        bus.Stop(voice.id);
    }
    voice.slot = -1;
    --sounding;
}

bool MixerAudioBackend::IsSounding(const AudioVoice& voice) const {
    if (voice.slot < 0) return false;
    if (FindPending(voice.id)) return true;
    BusLock lock(device);
    return bus.IsSounding(voice.id);
}

float MixerAudioBackend::OutputVolume(const AudioVoice& voice) const {
    return voice.slot >= 0 ? voice.volume : 0.0f;
}

bool MixerAudioBackend::OutputPaused(const AudioVoice& voice) const {
    return voice.slot >= 0 && voice.paused;
}

void MixerAudioBackend::Collect() {
    if (!pending.empty() || !abandoned.empty()) StartReadyVoices();
    if (pull != Pull::MainThread || device == 0) return;
    // Keep about two device buffers queued: enough to ride over a slow frame, little enough latency.
    const auto frameBytes = static_cast<Uint32>(2 * sizeof(float));
    const auto target = static_cast<Uint32>(2 * bufferFrames) * frameBytes;
    if (!block) block = std::make_unique<float[]>(static_cast<std::size_t>(2 * bufferFrames));
    while (SDL_GetQueuedAudioSize(device) < target) {
        bus.Mix(block.get(), static_cast<std::size_t>(bufferFrames));
        SDL_QueueAudio(device, block.get(), static_cast<Uint32>(bufferFrames) * frameBytes);
    }
}

} // namespace platform
