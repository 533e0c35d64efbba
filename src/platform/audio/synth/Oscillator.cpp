/*
 * Generates raw waveform samples a block at a time. Fill starts from the stored phase, writes one
 * waveform and stores the phase back, so successive calls join up even when the increment changes.
 * Sine comes from a shared table, square and saw have their jumps smoothed by PolyBlep, and noise
 * comes from a seeded generator, so a given seed repeats exactly.
 */
#include "platform/audio/synth/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform::synth {
namespace {

constexpr int tableSize = 2048;

// The extra last entry lets FastSine read index + 1 in the final cell. A function-local static is
// built once, even when several threads ask for it first.
const std::array<float, tableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, tableSize + 1> t{};
        for (int i = 0; i <= tableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / tableSize));
        return t;
    }();
    return table;
}

// Smooths the corner of a naive step so that high notes do not fold back into whistles.
float PolyBlep(float t, float dt) {
    // Just after the jump the correction rises from -1 to 0; with dt 0.01 and t 0.005 it is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

float FastSine(float phase) {
    const auto& table = SineTable();
    float wrapped = phase - std::floor(phase);
    const float position = wrapped * tableSize;
    const int index = static_cast<int>(position);
    const float fraction = position - static_cast<float>(index);
    const float a = table[static_cast<size_t>(index)];
    return a + (table[static_cast<size_t>(index) + 1] - a) * fraction;
}

// A zero state would stay zero through the xorshift in NextNoise, so a zero seed is replaced.
Oscillator::Oscillator(Waveform wave, float duty, std::uint32_t seed, bool pitchedNoise)
    : wave(wave), duty(duty), pitchedNoise(pitchedNoise), state(seed ? seed : 0x9E3779B9u) {
    held = NextNoise();
}

float Oscillator::NextNoise() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
}

void Oscillator::Fill(float* out, std::size_t count, float increment) {
    // One switch a block, not a sample: this loop is where start-up time goes.
    const float dt = std::fmin(std::fabs(increment), 0.5f);
    float t = phase - std::floor(phase);
    auto step = [&]() {
        t += increment;
        const bool wrapped = t >= 1.0f || t < 0.0f;
        if (wrapped) t -= std::floor(t);
        return wrapped;
    };
    switch (wave) {
    case Waveform::Sine:
        for (std::size_t i = 0; i < count; ++i, step()) out[i] = FastSine(t);
        break;
    case Waveform::Square:
        for (std::size_t i = 0; i < count; ++i, step()) {
            float value = t < duty ? 1.0f : -1.0f;
            if (dt > 0.0f) {
                value += PolyBlep(t, dt);
                // Moves the falling edge at duty to 0, where PolyBlep expects a jump; the result
                // is subtracted because this jump goes down.
                float shifted = t + 1.0f - duty;
                if (shifted >= 1.0f) shifted -= 1.0f;
                value -= PolyBlep(shifted, dt);
            }
            out[i] = value;
        }
        break;
    case Waveform::Saw:
        for (std::size_t i = 0; i < count; ++i, step())
            out[i] = 2.0f * t - 1.0f - (dt > 0.0f ? PolyBlep(t, dt) : 0.0f);
        break;
    case Waveform::Triangle:
        for (std::size_t i = 0; i < count; ++i, step()) out[i] = 4.0f * std::fabs(t - 0.5f) - 1.0f;
        break;
    case Waveform::Noise:
        if (!pitchedNoise) {
            for (std::size_t i = 0; i < count; ++i) out[i] = NextNoise();
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = held;
                // A new value is drawn once a cycle: at increment 0.01 each one holds for about
                // 100 samples.
                if (step()) held = NextNoise();
            }
        }
        break;
    }
    phase = t;
}

} // namespace platform::synth
