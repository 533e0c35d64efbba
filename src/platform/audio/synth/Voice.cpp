/*
 * Renders a described sound into a buffer of float samples. RenderSound sizes the buffer with
 * SoundSampleCount, has RenderLayer render each layer from its own time zero, adds the result at
 * the layer's start and runs the sound's effects over the mix. RenderLayer fills oscillator
 * blocks, shapes them with pitch, gain and envelope, then applies the layer's effects. Lengths and
 * rendering share GateOf and minimumRelease, so a change to either moves both together.
 */
#include "platform/audio/synth/Voice.h"

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {
namespace {

constexpr float defaultDuration = 0.1f;
constexpr float minimumRelease = 0.002f; // an instant cut clicks

// The attack always completes, so a zero gate makes a plain strike-and-ring.
float GateOf(const LayerParams& layer, float gate) {
    // A negative value means unset, while zero is a real length. With duration -1 and gate -1 the
    // default 0.1 s holds; duration 0 with a 0.01 s attack holds 0.01 s.
    const float held = layer.duration >= 0.0f ? layer.duration : (gate >= 0.0f ? gate : defaultDuration);
    return std::max(held, layer.envelope.attack);
}

// Level while the gate is open: linear attack, then a rounded decay to the sustain level.
float HeldLevel(const EnvelopeParams& env, float t) {
    if (t < env.attack) return t / env.attack;
    // Zero decay goes straight to sustain without dividing by zero. Halfway through a decay to
    // sustain 0.5 the level is 0.5 + 0.5 * 0.25 = 0.625.
    const float u = env.decay > 0.0f ? std::min(1.0f, (t - env.attack) / env.decay) : 1.0f;
    const float rest = 1.0f - u;
    return env.sustain + (1.0f - env.sustain) * rest * rest;
}

} // namespace

float LayerLength(const LayerParams& layer, float gate) {
    return GateOf(layer, gate) + std::max(layer.envelope.release, minimumRelease) + EchoTail(layer.effects);
}

std::vector<float> RenderLayer(const LayerParams& layer, float noteFreq, float gate, int sampleRate) {
    const float held = GateOf(layer, gate);
    const float release = std::max(layer.envelope.release, minimumRelease);
    const float voiced = held + release;
    const auto count = static_cast<size_t>(LayerLength(layer, gate) * static_cast<float>(sampleRate));
    // Samples past the release stay zero, leaving room for the echo tail that ApplyEffects works
    // on.
    const auto voicedCount = std::min(count, static_cast<size_t>(voiced * static_cast<float>(sampleRate)));
    std::vector<float> out(count, 0.0f);

    // Detune is in cents: 1200 doubles the frequency.
    const float detune = std::exp2(layer.detune / 1200.0f);
    // A frequency of the layer's own beats the note. Otherwise note 440 with ratio 2 starts at
    // 880, and note 0 leaves the layer unpitched.
    float from = layer.freq > 0.0f ? layer.freq : noteFreq * layer.ratio;
    float to = layer.freq > 0.0f ? (layer.freqEnd > 0.0f ? layer.freqEnd : from)
                                 : (layer.ratioEnd > 0.0f ? noteFreq * layer.ratioEnd : from);
    from *= detune;
    to *= detune;
    const bool pitched = from > 0.0f;
    const float sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : voiced;
    // The release falls from the level reached when the gate closes, so a gate ending in mid-decay
    // makes no jump.
    const float releaseStart = HeldLevel(layer.envelope, held);

    Oscillator osc(layer.wave, std::clamp(layer.duty, 0.01f, 0.99f), layer.seed, pitched);
    const float rate = static_cast<float>(sampleRate);
    const float dt = 1.0f / rate;
    const float sustainFrom = layer.envelope.attack + layer.envelope.decay;
    // Pitch, vibrato and tremolo are worked out once per 32 samples; outside the sustain, the
    // envelope is worked out per sample.
    constexpr size_t block = 32;
    for (size_t i = 0; i < voicedCount; i += block) {
        const float t = static_cast<float>(i) * dt;
        float freq = from;
        if (from != to) {
            const float u = std::min(1.0f, t / sweepTime);
            // Halfway from 400 to 100 Hz, a curve of 0 or less gives 200 (equal musical steps) and
            // a curve of 1 gives 250 (linear).
            freq = layer.curve <= 0.0f ? from * std::pow(to / from, u)
                                       : from + (to - from) * std::pow(u, layer.curve);
        }
        if (layer.vibratoDepth != 0.0f)
            freq *= std::exp2(layer.vibratoDepth / 12.0f * FastSine(layer.vibratoRate * t));
        float gain = layer.volume;
        if (layer.tremoloDepth > 0.0f)
            gain *= 1.0f - layer.tremoloDepth * (0.5f + 0.5f * FastSine(layer.tremoloRate * t));
        const size_t end = std::min(voicedCount, i + block);
        float* samples = out.data() + i;
        osc.Fill(samples, end - i, pitched ? freq * dt : 0.0f);
        const float blockEnd = static_cast<float>(end) * dt;
        // A block wholly inside the sustain has one constant level; blocks touching the attack,
        // decay or release go sample by sample below.
        if (t >= sustainFrom && blockEnd < held) {
            const float level = layer.envelope.sustain * gain;
            for (size_t j = 0; j < end - i; ++j) samples[j] *= level;
            continue;
        }
        for (size_t j = i; j < end; ++j) {
            const float ts = static_cast<float>(j) * dt;
            float level;
            if (ts < held) {
                level = HeldLevel(layer.envelope, ts);
            } else {
                const float rest = 1.0f - std::min(1.0f, (ts - held) / release);
                level = releaseStart * rest * rest;
            }
            out[j] *= level * gain;
        }
    }
    ApplyEffects(layer.effects, out, sampleRate);
    return out;
}

float SoundLength(const SoundParams& sound, float gate) {
    // A set length wins outright: no echo tail is added, and RenderSound cuts whatever runs past
    // it.
    float length = sound.length;
    if (length <= 0.0f) {
        length = 0.0f;
        for (const auto& layer : sound.layers)
            length = std::max(length, layer.start + LayerLength(layer, gate));
        length += EchoTail(sound.effects);
    }
    return length;
}

std::size_t SoundSampleCount(const SoundParams& sound, float gate) {
    return static_cast<size_t>(SoundLength(sound, gate) * static_cast<float>(sound.sampleRate));
}

std::vector<float> RenderSound(const SoundParams& sound, float noteFreq, float gate) {
    const float rate = static_cast<float>(sound.sampleRate);
    std::vector<float> out(SoundSampleCount(sound, gate), 0.0f);
    for (const auto& layer : sound.layers) {
        const auto offset = static_cast<size_t>(layer.start * rate);
        // Skipping late layers also keeps the unsigned subtraction below from wrapping.
        if (offset >= out.size()) continue;
        const auto samples = RenderLayer(layer, noteFreq, gate, sound.sampleRate);
        const size_t count = std::min(samples.size(), out.size() - offset);
        for (size_t i = 0; i < count; ++i) out[offset + i] += samples[i];
    }
    ApplyEffects(sound.effects, out, sound.sampleRate);
    return out;
}

} // namespace platform::synth
