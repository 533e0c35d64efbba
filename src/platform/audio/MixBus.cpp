/*
 * Mixes mono clips into one stereo stream. Start, Set and Stop edit the voice list by id; Mix
 * walks it in blocks, adds the running voices into a scratch buffer and puts the sum through a
 * peak limiter. Each voice's position and the limiter's gain carry over between blocks and calls,
 * so the sound does not depend on how many frames are asked for at a time.
 */
#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace platform {

MixBus::MixBus(int sampleRate)
    : sampleRate(sampleRate > 0 ? sampleRate : AudioClip::defaultSampleRate),
      releaseFactor(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(this->sampleRate)))) {
    voices.reserve(64);
}

MixBus::Voice* MixBus::FindVoice(int id) {
    for (auto& voice : voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

void MixBus::Start(int id, AudioClipPtr clip, float gain, bool paused, bool loop) {
    // A reused id starts over instead of sounding twice; with an unplayable clip it ends up with
    // no voice.
    Stop(id);
    if (!IsPlayable(clip)) return;
    Voice voice;
    voice.id = id;
    // Points into the clip's own storage, which the clip pointer held by the voice keeps alive.
    voice.samples = clip->Samples().data();
    voice.count = clip->SampleCount();
    // A 22050 Hz clip on a 44100 Hz bus steps 0.5, so each sample spans two frames.
    voice.step = static_cast<double>(clip->SampleRate()) / sampleRate;
    voice.clip = std::move(clip);
    voice.gain = gain;
    voice.paused = paused;
    voice.loop = loop;
    voices.push_back(std::move(voice));
}

void MixBus::Set(int id, float gain, bool paused) {
    if (auto* voice = FindVoice(id)) {
        voice->gain = gain;
        voice->paused = paused;
    }
}

void MixBus::Stop(int id) {
    std::erase_if(voices, [id](const Voice& voice) { return voice.id == id; });
}

bool MixBus::IsSounding(int id) const {
    // An ended voice stays in the list, silent, until Stop removes it.
    for (const auto& voice : voices)
        if (voice.id == id) return !voice.ended;
    return false;
}

void MixBus::AddVoice(Voice& voice, float* out, std::size_t frames) {
    const float gain = voice.gain;
    std::size_t done = 0;
    if (voice.step == 1.0) {
        // The common case, the clip at the bus's rate: sample for sample.
        auto at = static_cast<std::size_t>(voice.position);
        while (done < frames) {
            // The end shows only when another frame is wanted: a 512-sample clip that exactly
            // fills a block is marked ended in the next one.
            if (at >= voice.count) {
                if (!voice.loop) {
                    voice.ended = true;
                    break;
                }
                at = 0;
            }
            // Each run stops at the block's or the clip's end: a looping 300-sample clip fills 512
            // frames as 300 and then 212.
            const std::size_t run = std::min(frames - done, voice.count - at);
            const float* in = voice.samples + at;
            for (std::size_t i = 0; i < run; ++i) out[done + i] += in[i] * gain;
            done += run;
            at += run;
        }
        voice.position = static_cast<double>(at);
        return;
    }
    // Another rate: read between the samples, straight-line.
    double at = voice.position;
    const double length = static_cast<double>(voice.count);
    for (; done < frames; ++done) {
        if (at >= length) {
            if (!voice.loop) {
                voice.ended = true;
                break;
            }
            // Keeps the fraction past the end, so a loop does not drift: 100.25 in a clip of 100
            // becomes 0.25.
            at = std::fmod(at, length);
        }
        const auto i = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(i));
        const float a = voice.samples[i];
        // After the last sample a loop blends into its first, and any other clip into silence.
        const float b = i + 1 < voice.count ? voice.samples[i + 1] : (voice.loop ? voice.samples[0] : 0.0f);
        out[done] += (a + (b - a) * t) * gain;
        at += voice.step;
    }
    voice.position = at;
}

void MixBus::Mix(float* stereo, std::size_t frames) {
    constexpr std::size_t block = 512;
    if (sum.size() < block) sum.resize(block);
    for (std::size_t start = 0; start < frames; start += block) {
        const std::size_t count = std::min(block, frames - start);
        std::fill(sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
        for (auto& voice : voices) // a muted voice goes on too: it is heard again from where it is
            if (!voice.paused && !voice.ended) AddVoice(voice, sum.data(), count);
        float* out = stereo + 2 * start;
        for (std::size_t i = 0; i < count; ++i) {
            const float x = sum[i];
            const float level = std::fabs(x);
            // Just enough to bring this peak to the ceiling, at once; otherwise back towards 1.
            const float needed = level > ceiling ? ceiling / level : 1.0f;
            // A sum of 1.782 needs a gain of 0.5, taken at once by the min; afterwards the gain
            // creeps back by releaseFactor.
            limiterGain = std::min(needed, limiterGain + (1.0f - limiterGain) * releaseFactor);
            // The creep only approaches 1, so it is snapped there for the exact comparison below
            // to let samples through unchanged.
            if (needed == 1.0f && limiterGain > 0.99999f) limiterGain = 1.0f; // recovered: untouched again
            // (Held to the ceiling too, so that rounding cannot take a limited peak past it.)
            const float y = limiterGain == 1.0f ? x : std::clamp(x * limiterGain, -ceiling, ceiling);
            out[2 * i] = y;
            out[2 * i + 1] = y;
        }
    }
}

} // namespace platform
