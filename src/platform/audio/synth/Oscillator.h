#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <cstddef>
#include <cstdint>

namespace platform::synth {

// Band-limited enough for game sounds: a table sine, polyBLEP square and saw, and noise that
// is white by default or sample-and-hold at the oscillator frequency for crunchy 8-bit textures.
class Oscillator {
public:
    Oscillator(Waveform wave, float duty, std::uint32_t seed, bool pitchedNoise);

    // Writes count raw samples at a fixed increment (frequency / sample rate).
    void Fill(float* out, std::size_t count, float increment);

private:
    float NextNoise();

    Waveform wave;
    float duty;
    bool pitchedNoise;
    float phase = 0.0f;
    float held = 0.0f;
    std::uint32_t state;
};

float FastSine(float phase); // phase in cycles, any value

} // namespace platform::synth
