/*
 * Plays voices through SDL_mixer, one mixer channel, or slot, per voice. Open starts the device
 * and asks for the format it really got; ChunkFor converts each clip to that format once and
 * caches it. Start picks a free slot and notes the voice's id in slotOwner, and the slot stays
 * taken until Halt, even after the sound has ended. Collect later drops converted audio whose clip
 * is gone.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

int ToMixVolume(float volume) {
    // The mixer counts in whole steps up to 128: 0.5 becomes 64, and 0.3 becomes 38, which
    // OutputVolume reads back as about 0.297.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

const char* FormatName(Uint16 format) {
    switch (format) {
    case AUDIO_S16SYS:
        return "s16";
    case AUDIO_F32SYS:
        return "f32";
    case AUDIO_S32SYS:
        return "s32";
    case AUDIO_U8:
        return "u8";
    default:
        return "other";
    }
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int voiceCount, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // 1024 frames keeps a shot within ~25 ms of its button press without risking underruns.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        // Undoes the successful init above, so a failed Open leaves no audio subsystem reference
        // behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The flags let the device choose another rate or channel count than requested, so conversion
    // must aim at the values reported here.
    Mix_QuerySpec(&frequency, &format, &channels);
    // As many mixer channels as slotOwner has entries, so an index into it is also a mixer channel
    // number.
    Mix_AllocateChannels(voiceCount);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels, voiceCount));
}

MixerAudioBackend::MixerAudioBackend(int frequency, unsigned short format, int channels, int voiceCount)
    : frequency(frequency), format(format), channels(channels),
      slotOwner(static_cast<size_t>(voiceCount), 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the chunks and their PCM are freed, and the device closes after both,
    // so the mixer thread never reads released memory.
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks) Mix_FreeChunk(entry.chunk);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::Description() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer on '") + (driver ? driver : "?") + "', " + std::to_string(frequency) +
           " Hz " + FormatName(format) + " x" + std::to_string(channels) + ", " +
           std::to_string(slotOwner.size()) + " voices";
}

// Returns the converted audio for a clip, or null if conversion fails. The cache is keyed by
// address and holds the clip weakly, so it does not keep clips alive.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks.find(clip.get());
    if (it != chunks.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // The address belongs to a new clip now; the old chunk cannot be playing (voices hold clips).
        Mix_FreeChunk(it->second.chunk);
        chunks.erase(it);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->SampleRate(), format, static_cast<Uint8>(channels),
                          frequency) < 0)
        return nullptr;
    const auto bytes = clip->SampleCount() * sizeof(float);
    Chunk entry;
    entry.clip = clip;
    // SDL converts in place, so the buffer needs room for the largest intermediate size. As an
    // example, 1000 mono float samples at 22050 Hz are 4000 bytes, but about 8000 as 16-bit stereo
    // at 44100 Hz.
    entry.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(entry.pcm.data(), clip->Samples().data(), bytes);
    cvt.buf = entry.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // len_cvt is filled in only by a conversion; if the formats already match, the copied bytes
    // are used as they are.
    const auto converted = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    entry.pcm.resize(converted);
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(converted));
    if (!entry.chunk) return nullptr;
    auto* chunk = entry.chunk;
    // The chunk points into pcm. Moving the entry moves the vector, which keeps its heap buffer,
    // so that pointer stays valid; copying the bytes or resizing pcm after the load would break
    // it.
    chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

int MixerAudioBackend::FreeSlot() const {
    for (size_t i = 0; i < slotOwner.size(); ++i)
        if (slotOwner[i] == 0) return static_cast<int>(i);
    return -1;
}

bool MixerAudioBackend::Start(AudioVoice& voice) {
    const int slot = FreeSlot();
    if (slot < 0) return false;
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) return false;
    // The mixer runs on its own thread: a start that must be held goes in at volume 0 until the
    // pause has landed, so not even a few samples of it are heard.
    Mix_Volume(slot, voice.paused ? 0 : ToMixVolume(voice.volume));
    if (Mix_PlayChannel(slot, chunk, voice.loop ? -1 : 0) < 0) return false;
    if (voice.paused) {
        Mix_Pause(slot);
        Mix_Volume(slot, ToMixVolume(voice.volume));
    }
    // Claimed only after playback has begun, so a failed start leaves the slot free.
    slotOwner[static_cast<size_t>(slot)] = voice.id;
    voice.slot = slot;
    return true;
}

void MixerAudioBackend::Apply(AudioVoice& voice) {
    if (voice.slot < 0) return;
    Mix_Volume(voice.slot, ToMixVolume(voice.volume));
    // The mixer's own state is asked, so pausing or resuming happens only on a real change.
    const bool paused = Mix_Paused(voice.slot) != 0;
    if (voice.paused && !paused) Mix_Pause(voice.slot);
    if (!voice.paused && paused) Mix_Resume(voice.slot);
}

void MixerAudioBackend::Halt(AudioVoice& voice) {
    if (voice.slot < 0) return;
    Mix_HaltChannel(voice.slot);
    slotOwner[static_cast<size_t>(voice.slot)] = 0;
    voice.slot = -1;
}

bool MixerAudioBackend::IsSounding(const AudioVoice& voice) const {
    // Mix_Playing also counts paused channels, so a held voice is not taken for a finished one.
    return voice.slot >= 0 && Mix_Playing(voice.slot) != 0;
}

float MixerAudioBackend::OutputVolume(const AudioVoice& voice) const {
    if (voice.slot < 0) return 0.0f;
    // A volume of -1 asks for the current value without changing it.
    return static_cast<float>(Mix_Volume(voice.slot, -1)) / MIX_MAX_VOLUME;
}

bool MixerAudioBackend::OutputPaused(const AudioVoice& voice) const {
    return voice.slot >= 0 && Mix_Paused(voice.slot) != 0;
}

void MixerAudioBackend::Collect() {
    // Slots are given back by Halt only: the system halts every voice it drops, finished or not.
    for (auto it = chunks.begin(); it != chunks.end();) {
        // An expired clip has no voice left either, since voices hold their clips, so nothing
        // still plays this chunk.
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
