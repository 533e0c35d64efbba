#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <vector>

namespace platform::synth {

// State-variable filter (trapezoidal form): stays stable while its cutoff sweeps every block.
class Filter {
public:
    Filter(FilterKind kind, float resonance);
    void SetCutoff(float hz, int sampleRate);
    float Process(float x);

private:
    FilterKind kind;
    float k;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
};

// Runs the filter over the buffer with its cutoff swept from params.from to params.to.
void ApplyFilter(const FilterParams& params, std::vector<float>& buffer, int sampleRate);

} // namespace platform::synth
