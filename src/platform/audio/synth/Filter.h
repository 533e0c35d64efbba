#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <cstddef>
#include <vector>

namespace platform::synth {

// State-variable filter (trapezoidal form): stays stable while its cutoff sweeps every block.
class Filter {
public:
    Filter(FilterKind kind, float resonance);
    void SetCutoff(float hz, int sampleRate);
    float Process(float x);
    // Process over a run of samples in place, with the kind chosen once rather than every sample.
    void Run(float* samples, std::size_t count);

private:
    template <FilterKind Kind> float Step(float x);
    template <FilterKind Kind> void RunAs(float* samples, std::size_t count);

    FilterKind kind;
    float k;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
};

// Runs the filter over the buffer with its cutoff swept from params.from to params.to.
void ApplyFilter(const FilterParams& params, std::vector<float>& buffer, int sampleRate);

} // namespace platform::synth
