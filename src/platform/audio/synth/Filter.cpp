/*
 * Filters samples with a two-integrator state-variable filter that gives low, high or band pass
 * from the same state. ApplyFilter is the whole-buffer entry: it builds a Filter, then alternates
 * between setting the cutoff and running a short block. SetCutoff must come before the first
 * sample, since the coefficients start at zero. The integrator state carries on from block to
 * block, so a moving cutoff does not restart the filter.
 */
#include "platform/audio/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

// k is the damping. The floor matters at the top end: resonance 0.97 gives 1.414 * 0.03 = 0.042,
// which is raised to 0.05.
Filter::Filter(FilterKind kind, float resonance) : kind(kind) {
    // resonance 0 is a flat (Butterworth) response; near 1 it rings.
    k = std::max(0.05f, std::numbers::sqrt2_v<float> * (1.0f - std::clamp(resonance, 0.0f, 0.97f)));
}

void Filter::SetCutoff(float hz, int sampleRate) {
    // The tangent below runs off to infinity at half the sample rate, so the cutoff stops short of
    // it: 19845 Hz at 44100.
    const float nyquistSafe = 0.45f * static_cast<float>(sampleRate);
    const float cutoff = std::clamp(hz, 10.0f, nyquistSafe);
    const float g = std::tan(std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

template <FilterKind Kind> float Filter::Step(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    if constexpr (Kind == FilterKind::LowPass) return v2;
    // The input splits into low + k * band + high, so the high pass is what remains after taking
    // off the other two.
    if constexpr (Kind == FilterKind::HighPass) return x - k * v1 - v2;
    return k * v1; // band pass: unity gain at the centre
}

template <FilterKind Kind> void Filter::RunAs(float* samples, std::size_t count) {
    // A copy on the stack: writes through samples could otherwise be the filter's own state, which
    // would then go to memory and back every sample.
    Filter local = *this;
    for (std::size_t i = 0; i < count; ++i) samples[i] = local.Step<Kind>(samples[i]);
    // Running samples changes nothing but the two integrators, so they are all that has to be
    // copied back.
    ic1 = local.ic1;
    ic2 = local.ic2;
}

float Filter::Process(float x) {
    switch (kind) {
    case FilterKind::LowPass:
        return Step<FilterKind::LowPass>(x);
    case FilterKind::HighPass:
        return Step<FilterKind::HighPass>(x);
    case FilterKind::BandPass:
        return Step<FilterKind::BandPass>(x);
    }
    return x;
}

void Filter::Run(float* samples, std::size_t count) {
    switch (kind) {
    case FilterKind::LowPass:
        return RunAs<FilterKind::LowPass>(samples, count);
    case FilterKind::HighPass:
        return RunAs<FilterKind::HighPass>(samples, count);
    case FilterKind::BandPass:
        return RunAs<FilterKind::BandPass>(samples, count);
    }
}

void ApplyFilter(const FilterParams& params, std::vector<float>& buffer, int sampleRate) {
    constexpr size_t block = 32;
    Filter filter(params.kind, params.resonance);
    const size_t count = buffer.size();
    const bool sweeps = params.from != params.to && count > 0;
    // The floor of 1 Hz keeps the logarithm finite.
    const float logFrom = std::log(std::max(params.from, 1.0f));
    const float logTo = std::log(std::max(params.to, 1.0f));
    filter.SetCutoff(params.from, sampleRate);
    for (size_t i = 0; i < count; i += block) {
        if (sweeps) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            // Interpolating logarithms sweeps by equal ratios: from 100 to 10000 Hz the cutoff is
            // 1000 Hz halfway. Doing it once per block saves an exp and a tan on the other
            // samples.
            filter.SetCutoff(std::exp(logFrom + (logTo - logFrom) * u), sampleRate);
        }
        const size_t end = std::min(count, i + block);
        filter.Run(buffer.data() + i, end - i);
    }
}

} // namespace platform::synth
